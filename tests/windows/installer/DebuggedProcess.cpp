#include "DebuggedProcess.h"

#include <gtest/gtest.h>

#include <map>

#include "winternl.h"

#include "StoppedThread.h"

namespace {

const BYTE BREAKPOINT = 0xCC;

struct SetStop {
    FunctionStop* stop;
    BYTE original;
};

DWORD_PTR functionAddress(const FunctionStop& stop) {
    return reinterpret_cast<DWORD_PTR>(GetProcAddress(GetModuleHandleW(stop.module), stop.function));
}

bool writeByte(HANDLE process, DWORD_PTR address, BYTE value) {
    SIZE_T written = 0;
    const bool done = WriteProcessMemory(process, reinterpret_cast<void*>(address), &value, 1, &written) && written == 1;
    FlushInstructionCache(process, reinterpret_cast<void*>(address), 1);
    return done;
}

// At the loader's first breakpoint, when the process's DLLs are loaded.
std::map<DWORD_PTR, SetStop> setStops(HANDLE process, std::vector<FunctionStop>& stops) {
    std::map<DWORD_PTR, SetStop> set;
    for (FunctionStop& stop : stops) {
        const DWORD_PTR address = functionAddress(stop);
        BYTE original = 0;
        SIZE_T read = 0;
        const bool readable =
            address != 0 && ReadProcessMemory(process, reinterpret_cast<void*>(address), &original, 1, &read);
        EXPECT_TRUE(readable && original == *reinterpret_cast<const BYTE*>(address) &&
                    writeByte(process, address, BREAKPOINT))
            << "no breakpoint at " << stop.function;
        set[address] = {&stop, original};
    }
    return set;
}

}  // namespace

DWORD debugUntilExit(const PROCESS_INFORMATION& process, std::vector<FunctionStop>& stops) {
    std::map<DWORD_PTR, SetStop> set;
    bool loaderBreakpointSeen = false;
    std::map<DWORD, HANDLE> threads;
    DEBUG_EVENT event{};
    while (WaitForDebugEvent(&event, INFINITE)) {
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            threads[event.dwThreadId] = event.u.CreateProcessInfo.hThread;
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case CREATE_THREAD_DEBUG_EVENT:
            threads[event.dwThreadId] = event.u.CreateThread.hThread;
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return event.u.ExitProcess.dwExitCode;
        case EXCEPTION_DEBUG_EVENT: {
            const EXCEPTION_RECORD& exception = event.u.Exception.ExceptionRecord;
            const DWORD_PTR address = reinterpret_cast<DWORD_PTR>(exception.ExceptionAddress);
            if (exception.ExceptionCode != EXCEPTION_BREAKPOINT) {
                status = DBG_EXCEPTION_NOT_HANDLED;
            } else if (!loaderBreakpointSeen) {
                loaderBreakpointSeen = true;
                set = setStops(process.hProcess, stops);
            } else if (set.count(address) != 0) {
                const HANDLE thread = threads[event.dwThreadId];
                CONTEXT context{};
                context.ContextFlags = CONTEXT_FULL;
                GetThreadContext(thread, &context);
                SetStop& stop = set[address];
                stop.stop->reached = true;
                stop.stop->onStop(process.hProcess, context);
                writeByte(process.hProcess, address, stop.original);
                setInstructionPointer(context, address);
                SetThreadContext(thread, &context);
            }
            break;
        }
        default:
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    ADD_FAILURE() << "the debugging loop ended early: " << GetLastError();
    return static_cast<DWORD>(-1);
}

std::size_t copiesInMemory(HANDLE process, const std::string& bytes) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    std::size_t copies = 0;
    auto* at = static_cast<BYTE*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    while (at < system.lpMaximumApplicationAddress && VirtualQueryEx(process, at, &region, sizeof(region)) != 0) {
        const DWORD protection = region.Protect & 0xFF;
        if (region.State == MEM_COMMIT && protection != PAGE_NOACCESS && (region.Protect & PAGE_GUARD) == 0) {
            std::string content(region.RegionSize, '\0');
            SIZE_T read = 0;
            if (ReadProcessMemory(process, region.BaseAddress, &content[0], content.size(), &read)) {
                content.resize(read);
                for (std::size_t found = content.find(bytes); found != std::string::npos;
                     found = content.find(bytes, found + 1)) {
                    ++copies;
                }
            }
        }
        at = static_cast<BYTE*>(region.BaseAddress) + region.RegionSize;
    }
    return copies;
}

DWORD_PTR readPointer(HANDLE process, DWORD_PTR address) {
    DWORD_PTR value = 0;
    SIZE_T read = 0;
    ReadProcessMemory(process, reinterpret_cast<void*>(address), &value, sizeof(value), &read);
    return value;
}

std::wstring readWideText(HANDLE process, DWORD_PTR address) {
    std::wstring text;
    wchar_t c = 0;
    SIZE_T read = 0;
    while (address != 0 && ReadProcessMemory(process, reinterpret_cast<void*>(address), &c, sizeof(c), &read) &&
           c != L'\0') {
        text += c;
        address += sizeof(c);
    }
    return text;
}

std::wstring commandLineOf(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic), &length) != 0) {
        return L"<unreadable>";
    }
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    SIZE_T read = 0;
    ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), &read);
    ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof(parameters), &read);
    std::wstring commandLine(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    ReadProcessMemory(process, parameters.CommandLine.Buffer, &commandLine[0], parameters.CommandLine.Length, &read);
    return commandLine;
}
