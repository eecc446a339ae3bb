// libFuzzer target for the settings file: any bytes load without harm, and one save brings
// them to a fixed point. Load -> Save -> Load gives a book that keeps what the first one held
// (as the file stores it), and saving that book again writes the very same bytes. Bytes that do
// not load (in no encoding the program reads) are never written over.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "LocalCalendar.h"
#include "ProfileFile.h"
#include "StoredBook.h"
#include "WarrantBook.h"

namespace {

// A fresh folder for this process, in memory when the machine has one.
const std::string& SettingsPath() {
    static const std::string path = [] {
        const bool inMemory = std::filesystem::is_directory("/dev/shm");
        std::string folder =
            (inMemory ? std::string("/dev/shm") : std::string("/tmp")) + "/poterima-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            std::abort();
        }
        setenv("TZ", "JST-9", 1);  // no daylight saving: one midnight per day
        tzset();
        return folder + "/poterima.ini";
    }();
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "settings file round trip: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = SettingsPath();
    SetProfileFilePath(path);
    WriteFile(path, data, size);

    // Two books for the whole run: a book is 1024 records, too many to make for every input.
    // Load replaces every record in use, and only those are compared.
    static const auto first = std::make_unique<CWarrantBook>();
    static const auto second = std::make_unique<CWarrantBook>();
    // A file in no encoding the program reads is kept as it is: no save may replace it.
    if (const LoadResult loaded = first->Load(); !loaded.ok) {
        if (first->Save().ok ||
            ReadFile(path) != std::string(reinterpret_cast<const char*>(data), size)) {
            Fail("a file that did not load was written over");
        }
        return 0;
    }
    if (!first->Save().ok) {
        Fail("the first save failed");
    }
    const std::string saved = ReadFile(path);

    second->Load();
    // The book as the file keeps it: every key of the book's key tables.
    for (const std::string& key : StoredDifferences(*first, *second)) {
        Fail(key + " differs");
    }
    if (!second->Save().ok) {
        Fail("the second save failed");
    }
    if (ReadFile(path) != saved) {
        Fail("the file saved twice differs");
    }
    return 0;
}
