// The simulated desktop's modal message boxes: recorded, answered by the policy after its
// delay, and kept open by a nested message loop that goes on dispatching.
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {
namespace {

constexpr int UnansweredResult = 0;
constexpr std::uint32_t OkCancelMask = 0x0F;  // the buttons of a style

}  // namespace

void SimDesktop::SetMessageBoxPolicy(MessageBoxPolicy policy) {
  state_->policy = std::move(policy);
}

void SimDesktop::AnswerMessageBoxes(int result, std::uint32_t delayMs) {
  state_->policy = [result, delayMs](const MessageBoxRecord&) {
    return MessageBoxAnswer{result, delayMs};
  };
}

const std::vector<MessageBoxRecord>& SimDesktop::MessageBoxes() const { return state_->boxes; }
int SimDesktop::OpenMessageBoxCount() const {
  int onScreen = 0;
  for (const OpenBox& box : state_->openBoxes) onScreen += box.closedByProgram ? 0 : 1;
  return onScreen;
}

void SimDesktop::CloseMessageBoxes() {
  State& s = *state_;
  Record("CloseMessageBoxes()");
  for (OpenBox& box : s.openBoxes) {
    if (box.closedByProgram) continue;
    box.closedByProgram = true;
    box.answerUs = s.nowUs;
    box.result = (s.boxes[box.record].style & OkCancelMask) == MB_OKCANCEL ? IDCANCEL : IDOK;
    s.boxes[box.record].closedUs = s.nowUs;
    s.boxes[box.record].closedByProgram = true;
  }
}

int SimDesktop::MessageBox(
    Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  State& s = *state_;
  Record(CallText("MessageBox", Quoted(textUtf8), Quoted(titleUtf8), style));
  MessageBoxRecord record;
  record.openedUs = s.nowUs;
  record.owner = owner;
  record.text = std::string(textUtf8);
  record.title = std::string(titleUtf8);
  record.style = style;
  record.depth = static_cast<int>(s.openBoxes.size()) + 1;
  const std::size_t index = s.boxes.size();
  s.boxes.push_back(record);
  const MessageBoxAnswer answer = s.policy ? s.policy(s.boxes[index]) : MessageBoxAnswer{};
  const std::size_t level = s.openBoxes.size();
  s.openBoxes.push_back(
      OpenBox{index, s.nowUs + std::uint64_t{answer.delayMs} * UsPerMs, answer.result});

  // The box closes when its loop ends, also when the program ends inside it; a box the
  // program closed left the screen then.
  struct CloseBox {
    State& s;
    std::size_t index;
    ~CloseBox() {
      if (!s.openBoxes.back().closedByProgram) s.boxes[index].closedUs = s.nowUs;
      s.openBoxes.pop_back();
    }
  } close{s, index};

  // Boxes nested in this one come and go above it, so its place in the stack stays the same;
  // its answer time may be brought forward by CloseMessageBoxes.
  RunLoop([&s, level] { return s.nowUs >= s.openBoxes[level].answerUs; }, std::nullopt);
  const int result = s.openBoxes.back().result;
  s.boxes[index].result = result == UnansweredResult ? IDOK : result;
  Record(CallText("MessageBoxClosed", s.boxes[index].result));
  return s.boxes[index].result;
}

}  // namespace orv::sim
