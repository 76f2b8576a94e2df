/*
 * Fills in an ad request step by step: each method changes the builder's own request and returns
 * the builder, so calls can be chained until Build hands out a copy.
 */
#include "ads/AdMobRequest.h"

#include <utility>

using Builder = AdMobRequest::Builder;

Builder& Builder::AddTestDevice(std::string device) {
  request_.testDevices.push_back(std::move(device));
  return *this;
}
Builder& Builder::AddKeyword(std::string keyword) {
  request_.keywords.push_back(std::move(keyword));
  return *this;
}
Builder& Builder::SetGender(Gender value) {
  request_.gender = value;
  return *this;
}
Builder& Builder::SetBirthday(Date date) {
  request_.birthday = date;
  return *this;
}
Builder& Builder::TagForChildDirectedTreatment(bool directed) {
  request_.childDirected = directed;
  return *this;
}
Builder& Builder::AddExtra(std::string key, std::string value) {
  // A key given twice keeps its last value, while the two lists above keep duplicates.
  request_.extras[std::move(key)] = std::move(value);
  return *this;
}
