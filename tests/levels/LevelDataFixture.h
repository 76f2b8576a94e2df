#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "levels/LevelData.h"
#include "platform/Resources.h"
#include "scenes/ClassWideState.h"

// LevelData is class-wide and outlives every test, so each test starts from the
// values it has when the app starts, and the assets folder is put back after.
class LevelDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = platform::Resources::AssetsRoot();
    ResetClassWideState();
  }

  void TearDown() override { platform::Resources::SetAssetsRoot(savedRoot_); }

  static bool MapIsEmpty() {
    for (int code : LevelData::map) {
      if (code != 0) return false;
    }
    return true;
  }

 private:
  std::filesystem::path savedRoot_;
};
