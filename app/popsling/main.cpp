// The game's entry. On Android SDL_main.h renames main to SDL_main, which SDL's activity
// calls in libmain.so; on the desktop it is the program's main. Both run PopslingMain.
#include <SDL_main.h>

#include "popsling/PopslingMain.h"

int main(int argc, char** argv) { return PopslingMain(argc, argv); }
