// A small program that saves the way the desktop program does, for tests that must run a
// save as another user (setpriv) or kill one halfway:
//   save_probe budget PATH          saves a one-record budget: exit 0 saved, 1 refused
//   save_probe settings PATH        saves settings: exit 0 saved, 1 refused
//   save_probe loop PATH BYTES      saves PATH over and over, each time BYTES bytes of one
//                                   letter (a, b, c, ... in turn), until it is killed
//   save_probe places BIN CONFIG    prints where the settings are read and saved for a
//                                   program in BIN, saves "Ann" there, then prints where
//                                   the next start reads them and the name it reads
#include <cstdlib>
#include <iostream>
#include <string>

#include "base/program_places.h"
#include "base/safe_file.h"
#include "base/settings_file.h"
#include "budget/budget_file.h"

int main(int argc, char** argv) {
  using namespace plenvora;
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  const std::string path = argv[2];
  if (mode == "budget") {
    const auto parsed = budget::ParseBudget("1\r\n1,\"Salary\",520,26\r\n0\r\n");
    if (!parsed) return 2;
    return budget::SaveBudgetFile(path, *parsed) ? 1 : 0;
  }
  if (mode == "settings") return SaveSettings(path, {"E", 1, "Ann", true}) ? 0 : 1;
  if (mode == "places" && argc == 4) {
    const std::string config = argv[3];
    SettingsPlace place = FindSettingsPlace(path, config);
    std::cout << place.read_path << '\n' << LoadSettings(place.read_path).UserName << '\n'
              << place.save_path << '\n';
    if (!SaveSettingsMakingFolder(place.save_path, {"Fr", 3, "Ann", true})) return 1;
    place = FindSettingsPlace(path, config);
    std::cout << place.read_path << '\n' << LoadSettings(place.read_path).UserName << '\n';
    return 0;
  }
  if (mode == "loop" && argc == 4) {
    const std::size_t bytes = std::strtoul(argv[3], nullptr, 10);
    for (unsigned round = 0;; ++round) {
      const std::string content(bytes, static_cast<char>('a' + round % 26));
      if (WriteFileSafely(path, content, NonRegularTarget::kRefuse)) return 1;
    }
  }
  return 2;
}
