#pragma once

#include <iosfwd>

namespace platform {

class Engine;

// Writes one JSON object a line for every active user-interface element:
//   {"path":"Canvas/MenuPlay/Image/Play","rect":[x,y,w,h],"text":"Play","button":true}
// The rect is in window pixels with the origin at the top-left corner (as
// window tools such as xdotool count); "text" is there only for a label.
void WriteUiDump(Engine& engine, std::ostream& out);

}  // namespace platform
