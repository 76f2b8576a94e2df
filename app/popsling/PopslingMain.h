#pragma once

// The whole game, from its flags to the window closing. The desktop's main
// calls it, as a phone's entry does; it may run again in the same process and
// starts from a fresh state each time.
int PopslingMain(int argc, char** argv);
