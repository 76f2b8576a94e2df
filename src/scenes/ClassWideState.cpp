#include "scenes/ClassWideState.h"

#include "balls/Grid.h"
#include "balls/ball.h"
#include "field/DrawLine.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "menus/LevelNotice.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "vocabulary/FieldStats.h"

void ResetClassWideState() {
  mainscript::ResetClassState();
  LevelData::ResetClassState();
  creatorBall::ResetClassState();
  InitScriptName::InitScript::ResetClassState();
  ball::fireworks = 0;
  Grid::waitForAnim = false;
  DrawLine::waypoints = {};
  FieldStats::Reset();
  LevelNotice::Take();
}
