// The velmora program: start-up lives in the main window's unit.
#include "shell/VelmoraU.h"

int main(int argc, char* argv[]) {
    return velmora::RunVelmora(argc, argv);
}
