#include "session/LevelSession.h"

#include <cassert>

#include "platform/NamedMethods.h"

void LevelSession::SetGameStatus(GameState value) {
  const bool answered = gameStatusAsked.Emit(value);
  assert(answered && "a level session with no state machine to answer its status");
  (void)answered;
}

void LevelSession::GetPreTutorialReady() {
  if (!preTutorialAsked.Emit()) platform::ReportUnansweredCall("preTutorialAsked", name());
}

void LevelSession::PostLevelNotice(const std::string& notice) {
  if (!levelNoticeAsked.Emit(notice)) platform::ReportUnansweredCall("levelNoticeAsked", name());
}
