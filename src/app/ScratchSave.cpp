/*
 * Makes a unique folder with mkdtemp, hands out a database path inside it, and deletes the folder
 * on destruction.
 */
#include "app/ScratchSave.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

ScratchSave::ScratchSave() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brickstorm-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for a new game's save like " + pattern);
    }
    _folder = pattern;
    _save = _folder / "save.db";
}

ScratchSave::~ScratchSave() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}
