#pragma once

#include <map>
#include <string>
#include <vector>

// An AdMob ad request as its builder makes it (the simulated SDK keeps it
// so tests can see what was asked).
struct AdMobRequest {
  enum class Gender { Unknown, Male, Female };
  struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
  };

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  Date birthday;
  bool childDirected = false;
  std::map<std::string, std::string> extras;

  class Builder;
};

class AdMobRequest::Builder {
 public:
  Builder& AddTestDevice(std::string device);
  Builder& AddKeyword(std::string keyword);
  Builder& SetGender(Gender gender);
  Builder& SetBirthday(Date date);
  Builder& TagForChildDirectedTreatment(bool directed);
  Builder& AddExtra(std::string key, std::string value);
  AdMobRequest Build() const { return request_; }

 private:
  AdMobRequest request_;
};
