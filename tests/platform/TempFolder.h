// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

class TempFolder {
  public:
    // In the temp folder, or in `base` when given.
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
#ifdef _WIN32
        // No mkdtemp: a random name, made only if it is new. Paths in the program's form ("/").
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_Path.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("poterima-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                m_Path = candidate.generic_string();
            }
        }
        if (m_Path.empty()) {
            throw std::runtime_error("no temporary folder could be made");
        }
#else
        std::string pattern = (base / "poterima-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_Path = pattern;
#endif
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const {
        return m_Path;
    }
    std::string File(const std::string& name) const {
        return m_Path + "/" + name;
    }

  private:
    std::string m_Path;
};

// Paths are UTF-8 (on Windows too, where a narrow path would be the ANSI code page's).
inline std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a folder, sorted: what a save leaves beside its file.
inline std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder))) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}
