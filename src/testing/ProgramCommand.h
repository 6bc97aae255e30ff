#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace toytrain::testing {

/// The words that start one of this build's programs from a test: the emulator's words first
/// (a cross build runs its programs through qemu, given as "qemu-aarch64-static -L /"; empty
/// in a native build), then the program's path.
inline std::vector<std::string> ProgramCommand(std::string_view emulator, std::string_view program)
{
    std::vector<std::string> words;
    std::istringstream split{std::string(emulator)};
    for (std::string word; split >> word;) words.push_back(word);
    words.emplace_back(program);
    return words;
}

}  // namespace toytrain::testing
