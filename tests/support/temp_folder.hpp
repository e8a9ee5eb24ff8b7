/*
 * Ties a uniquely named folder under the system's temporary directory to the lifetime of an
 * object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tv {

/// A fresh folder of its own, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarkvale-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the real name is known after this call and not
        // before.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, as a destructor must
        // not.
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tv
