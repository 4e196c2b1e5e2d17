/*
 * Hands the command line to the game and returns its result as the exit code.
 */
#include "platform/app/run.hpp"

int main(int argc, char** argv) { return rw::runFromCommandLine(argc, argv); }
