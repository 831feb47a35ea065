/*
 * Finds top-level windows of another process by exact caption plus a button they hold, then reads
 * their direct child controls with window queries and messages. A search takes a key from KeyFor
 * through EnumWindows, where each candidate's caption is compared before its children are listed
 * to look for the button. Text is fetched with timed messages, so a window that does not answer
 * yields an empty string instead of blocking the caller. The handles returned are not owned, and
 * the window behind one can go away between two calls.
 */
#include "foreign_window.h"

namespace orv::inspector {
namespace {

// Applies to each message, not each window: TextOf sends two, so one text can take up to about 4
// seconds.
constexpr UINT ReplyTimeoutMs = 2000;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

bool HasButton(HWND window, const std::wstring& text) {
  for (const Child& child : ChildrenOf(window)) {
    if (_wcsicmp(child.className.c_str(), L"Button") == 0 && child.text == text) return true;
  }
  return false;
}

struct Search {
  const WindowKey* key;
  bool visibleOnly;
  HWND found = nullptr;
};

// TRUE goes on to the next window and FALSE ends the enumeration at the first match. The button
// test comes last because it messages every direct child of the candidate.
BOOL CALLBACK ConsiderTopLevel(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
  if (TextOf(window) != search->key->caption) return TRUE;
  if (!HasButton(window, search->key->markerButton)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND Find(const WindowKey& key, bool visibleOnly) {
  Search search{&key, visibleOnly};
  EnumWindows(ConsiderTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  // A length of zero makes the conversion call fail, so empty text returns before it.
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(
      CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(
      CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::optional<WindowKey> KeyFor(std::string_view name) {
  if (name == "intro") return WindowKey{"intro", L"Orveler by Tessik", L"I Agree"};
  if (name == "main") return WindowKey{"main", L"Orveler by Tessik", L"Start"};
  if (name == "Help") return WindowKey{"Help", L"Tessik's Orveler: HELP", L"Next Page >"};
  return std::nullopt;
}

HWND FindVisibleWindow(const WindowKey& key) { return Find(key, true); }
HWND FindAnyWindow(const WindowKey& key) { return Find(key, false); }

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(
          window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &length))
    return {};
  // The extra character holds the terminating null, which WM_GETTEXT counts in the buffer size but
  // not in its result. A text of 5 gets a buffer of 6, and the resize to 5 drops the null.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(
      window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
      ReplyTimeoutMs, &copied);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

struct ChildSearch {
  HWND parent;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  // EnumChildWindows also descends into children of children; only direct ones are kept.
  if (GetParent(child) == search->parent) search->found.push_back(child);
  return TRUE;
}

std::vector<Child> ChildrenOf(HWND window) {
  ChildSearch search{window, {}};
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
  std::vector<Child> children;
  for (HWND child : search.found) {
    Child c;
    c.window = child;
    c.id = GetDlgCtrlID(child);
    c.className = ClassOf(child);
    c.text = TextOf(child);
    c.style = GetWindowLongW(child, GWL_STYLE);
    c.exStyle = GetWindowLongW(child, GWL_EXSTYLE);
    GetWindowRect(child, &c.rectInClient);
    // A RECT is passed as two points, so both corners move from screen to client coordinates. With
    // the client origin at (100, 50), a corner at (110, 70) becomes (10, 20).
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&c.rectInClient), 2);
    c.visible = IsWindowVisible(child) != FALSE;
    children.push_back(std::move(c));
  }
  return children;
}

HWND FocusedChild(HWND window) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in first. Focus is kept per thread, so the
  // result may be the window itself, or null.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

}  // namespace orv::inspector
