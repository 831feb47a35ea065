// OrvelerResources.exe: what Orveler.exe holds of the system, seen from another process. Finds
// the process through Orveler's window caption, opens it and prints one line:
//
//   pid=<windows pid> gdi=<GDI objects> user=<USER objects> handles=<kernel handles>
//   system_handles=<kernel handles of the process in the system's handle table>
//
// A count the system cannot give is printed as -1. Wine counts no GDI or USER objects per
// process and gives 0 for the process's own handle count; its system handle table (from the
// wineserver) does list every handle with its process, hence the last figure. Exits 1 when there is
// no Orveler window or its process cannot be opened. tests/wine/stress_long_run.sh compares the
// line at the start and at the end of a long run.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The terms window and the main window share this caption; both belong to the one process.
constexpr const wchar_t* OrvelerCaption = L"Orveler by Tessik";

long CountOrMinusOne(DWORD count, bool known) { return known ? static_cast<long>(count) : -1L; }

// NtQuerySystemInformation's handle table: a count, then one entry per open handle.
constexpr ULONG SystemHandleInformationClass = 16;
constexpr LONG StatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);
struct SystemHandleEntry {
  ULONG ownerProcessId;
  UCHAR objectType;
  UCHAR flags;
  USHORT handleValue;
  PVOID object;
  ULONG grantedAccess;
};
struct SystemHandleTable {
  ULONG count;
  SystemHandleEntry entries[1];
};
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// The handles the system's table lists for the process, or -1 when there is no table.
long SystemHandlesOf(DWORD processId) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return -1;
  const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
  if (query == nullptr) return -1;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (int attempt = 0; attempt < 12; ++attempt) {
    ULONG needed = 0;
    const LONG status = query(
        SystemHandleInformationClass, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == StatusInfoLengthMismatch) {
      buffer.resize(needed > buffer.size() ? needed + 4096 : buffer.size() * 2);
      continue;
    }
    if (status < 0) return -1;
    const auto* table = reinterpret_cast<const SystemHandleTable*>(buffer.data());
    long handles = 0;
    for (ULONG i = 0; i < table->count; ++i) {
      if (table->entries[i].ownerProcessId == processId) ++handles;
    }
    return handles;
  }
  return -1;
}

}  // namespace

int main() {
  HWND window = FindWindowW(nullptr, OrvelerCaption);
  if (window == nullptr) {
    std::printf("no Orveler window\n");
    return 1;
  }
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (process == nullptr) {
    std::printf(
        "cannot open process %lu: error %lu\n", static_cast<unsigned long>(processId),
        static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  // GetGuiResources gives 0 with an error set when the system does not count the objects.
  SetLastError(0);
  const DWORD gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  const bool gdiKnown = gdiObjects != 0 || GetLastError() == 0;
  SetLastError(0);
  const DWORD userObjects = GetGuiResources(process, GR_USEROBJECTS);
  const bool userKnown = userObjects != 0 || GetLastError() == 0;
  DWORD handles = 0;
  const bool handlesKnown = GetProcessHandleCount(process, &handles) != FALSE;
  CloseHandle(process);

  std::printf(
      "pid=%lu gdi=%ld user=%ld handles=%ld system_handles=%ld\n",
      static_cast<unsigned long>(processId), CountOrMinusOne(gdiObjects, gdiKnown),
      CountOrMinusOne(userObjects, userKnown), CountOrMinusOne(handles, handlesKnown),
      SystemHandlesOf(processId));
  return 0;
}
