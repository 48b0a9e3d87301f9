// SPDX-License-Identifier: GPL-3.0-or-later
// The commands in a Windows console: what they print reaches it as UTF-8
// whatever code page the console had, and that code page is the console's
// again when they end. The commands run in a console of this test's own
// (a window on the virtual X server under Wine), whose characters are read
// back from its screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/codepage.h"

namespace {

std::wstring wide(const std::string& utf8)
{
    const std::u16string w = trig::utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

class Console : public testing::Test {
protected:
    void SetUp() override
    {
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        screen_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
        // Wide enough for the longest line of the help: none wraps.
        ASSERT_TRUE(::SetConsoleScreenBufferSize(screen_, COORD{200, 100}));
    }
    void TearDown() override
    {
        if (screen_ != INVALID_HANDLE_VALUE) ::CloseHandle(screen_);
        ::FreeConsole();
    }

    // Runs `arguments` of the command `program` with the console as its
    // standard output and error; its exit status.
    DWORD run(const std::string& program, const std::string& arguments)
    {
        std::wstring line = L"\"" + wide(program) + L"\" " + wide(arguments);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = nullptr;
        si.hStdOutput = screen_;
        si.hStdError = screen_;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            ADD_FAILURE() << "CreateProcessW: " << ::GetLastError();
            return 255;
        }
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 255;
        ::GetExitCodeProcess(pi.hProcess, &code);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        return code;
    }

    // The screen's first `rows` lines, their trailing blanks dropped.
    std::string screen(int rows)
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        EXPECT_TRUE(::GetConsoleScreenBufferInfo(screen_, &info));
        std::string text;
        for (SHORT row = 0; row < rows; ++row) {
            std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
            DWORD read = 0;
            ::ReadConsoleOutputCharacterW(screen_, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
            line.resize(read);
            while (!line.empty() && line.back() == L' ') line.pop_back();
            text += trig::utf16ToUtf8(std::u16string(line.begin(), line.end())) + "\n";
        }
        return text;
    }

    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(Console, TheCommandsPrintUtf8AndPutTheCodePageBack)
{
    const struct {
        const char* program;
        const char* arguments;
        const char* first;  // the screen's first line
    } cases[] = {
        {TRAINER_KEY, "--help", "Использование: trigger-trainer-key [--html] [--dir КАТАЛОГ] [--assignment ФАЙЛ] [--lang КОД] [УПРАЖНЕНИЕ...]"},
        {TRAINER_CLASS, "--help", "Использование: trigger-trainer-class [ПАРАМЕТРЫ] [ПАПКА...]"},
    };
    for (const UINT page : {866u, 1251u, 437u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.program) + " in code page " + std::to_string(page));
            ASSERT_TRUE(::SetConsoleOutputCP(page));
            // An empty screen, the cursor at its start.
            CONSOLE_SCREEN_BUFFER_INFO info{};
            ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen_, &info));
            DWORD done = 0;
            ::FillConsoleOutputCharacterW(screen_, L' ', static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y, COORD{0, 0},
                                          &done);
            ::SetConsoleCursorPosition(screen_, COORD{0, 0});
            EXPECT_EQ(run(c.program, c.arguments), 0u);
            const std::string shown = screen(2);
            EXPECT_EQ(shown.substr(0, shown.find('\n')), c.first) << shown;
            EXPECT_EQ(::GetConsoleOutputCP(), page);
        }
    }
}

}  // namespace
