// Writes the generated sound assets: content_generator [asset folder, default app/assets].
#include <exception>
#include <iostream>

#include "tools/content/AppSoundFiles.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/EngineSoundFiles.h"

// Runs the three writers in turn and lists the paths each returns. A writer's paths are printed
// only after it has returned, so if the second throws, the first one's files are already listed
// and the exit code is 1.
int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : "app/assets";
    try {
        for (const auto& path : toytrain::content::ContentGenerator::WriteAll(folder)) std::cout << path.string() << '\n';
        for (const auto& path : toytrain::content::AppSoundFiles::WriteAll(folder)) std::cout << path.string() << '\n';
        for (const auto& path : toytrain::content::EngineSoundFiles::WriteAll(folder)) std::cout << path.string() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "content_generator: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
