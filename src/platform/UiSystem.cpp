#include "platform/UiSystem.h"

namespace platform {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;
void UiSystem::HandleInput(const InputState&) {}
bool UiSystem::IsPointerOverUI(Vec2) const { return false; }

}  // namespace platform
