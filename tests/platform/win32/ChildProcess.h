// A second process for the tests of locks and crash safety: this same test program, running one
// of its helper tests (named DISABLED_ so that it runs only when asked for), with one argument
// in the environment. The helper says it is ready by making "<argument>.ready".
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "TempFolder.h"

inline constexpr wchar_t kChildArgumentVariable[] = L"POTERIMA_CHILD_ARGUMENT";

// The argument a helper was started with (empty in the parent).
inline std::string ChildArgument() {
    const wchar_t* value = ::_wgetenv(kChildArgumentVariable);
    if (value == nullptr) {
        return {};
    }
    const std::u8string utf8 = std::filesystem::path(value).u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Tells the parent the helper is ready.
inline void SayReady() {
    std::filesystem::create_directories(PathOf(ChildArgument() + ".ready"));
}

class ChildProcess {
  public:
    // Starts the helper test "Suite.DISABLED_Name"; `inheritHandles` as CreateProcess has it.
    ChildProcess(const std::string& helperTest, const std::string& argument,
                 bool inheritHandles = false)
        : m_Ready(PathOf(argument + ".ready")) {
        wchar_t self[MAX_PATH * 4] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
        std::wstring command = L"\"" + std::wstring(self) +
                               L"\" --gtest_also_run_disabled_tests --gtest_filter=" +
                               std::filesystem::path(helperTest).wstring();
        ::_wputenv_s(kChildArgumentVariable, PathOf(argument).wstring().c_str());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        m_Started = ::CreateProcessW(self, command.data(), nullptr, nullptr, inheritHandles,
                                     CREATE_NO_WINDOW, nullptr, nullptr, &startup, &m_Process);
        ::_wputenv_s(kChildArgumentVariable, L"");
    }
    ~ChildProcess() {
        if (m_Started) {
            Kill();
            ::CloseHandle(m_Process.hThread);
            ::CloseHandle(m_Process.hProcess);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_Started; }

    // Waits until the helper said it is ready (or ended): true when it is ready.
    bool WaitUntilReady() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (std::filesystem::exists(m_Ready)) {
                return true;
            }
            if (::WaitForSingleObject(m_Process.hProcess, 20) == WAIT_OBJECT_0) {
                return std::filesystem::exists(m_Ready);
            }
        }
        return false;
    }

    // Ends the helper at once, as a crash would: nothing of its own runs any more.
    void Kill() {
        ::TerminateProcess(m_Process.hProcess, 9);
        ::WaitForSingleObject(m_Process.hProcess, 10000);
    }

  private:
    std::filesystem::path m_Ready;
    PROCESS_INFORMATION m_Process{};
    bool m_Started = false;
};

// Helpers hold what they took until they are killed.
inline void HoldUntilKilled() {
    std::this_thread::sleep_for(std::chrono::minutes(5));
}
