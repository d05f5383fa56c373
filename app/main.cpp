// The kivra player: starts the app at its first scene and runs it.
#include "player/Player.h"

int main(int argc, char** argv) { return kivra::RunPlayer(argc, argv); }
