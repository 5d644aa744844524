// plenvora-calc: the planners' schedules, tables and reports without the windows.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  plenvora::cli::Io io{std::cout, std::cerr};
  return plenvora::cli::RunCalc(std::vector<std::string>(argv + 1, argv + argc), io);
}
