#include "scenes/ClassWideState.h"

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/AdmobScript.h"
#include "ads/AdsManager.h"
#include "ads/EngineAds.h"
#include "ads/RewardReceiver.h"
#include "ads/StartAppSdk.h"
#include "levels/LevelData.h"
#include "menus/LevelNotice.h"
#include "play/InterstitialRequest.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"

namespace {

// AdEvents::Clear comes last, so an event that one of the resets before it might leave pending is
// dropped too.
void ResetAds() {
  AdSimulation::Reset();
  EngineAds::Reset();
  StartAppSdk::Reset();
  RewardReceiver::Reset();
  // The adapter goes with its banner and loaded ads.
  AdmobScript::ResetInstance();
  AdsManager::ResetInstance();
  InterstitialRequest::Disconnect();
  // Dropped callbacks let go of the ads they would have closed.
  AdEvents::Clear();
}

}  // namespace

void ResetClassWideState() {
  mainscript::ResetClassState();
  LevelData::ResetClassState();
  LevelNotice::Take();
  InitScriptName::InitScript::ResetClassState();
  LIFESAddCounter::ResetClassState();
  ResetAds();
}
