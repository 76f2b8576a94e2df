#include "popsling/PopslingMain.h"

int main(int argc, char** argv) { return PopslingMain(argc, argv); }
