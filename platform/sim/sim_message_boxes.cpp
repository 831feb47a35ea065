// The simulated desktop's modal message boxes: recorded, answered by the policy after its
// delay, and kept open by a nested message loop that goes on dispatching.
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {
namespace {

constexpr int UnansweredResult = 0;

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
int SimDesktop::OpenMessageBoxCount() const { return static_cast<int>(state_->openBoxes.size()); }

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
  s.openBoxes.push_back(
      OpenBox{index, s.nowUs + std::uint64_t{answer.delayMs} * UsPerMs, answer.result});

  // The box closes when its loop ends, also when the program ends inside it.
  struct CloseBox {
    State& s;
    std::size_t index;
    ~CloseBox() {
      s.boxes[index].closedUs = s.nowUs;
      s.openBoxes.pop_back();
    }
  } close{s, index};

  const std::uint64_t answerUs = s.openBoxes.back().answerUs;
  RunLoop([&s, answerUs] { return s.nowUs >= answerUs; }, std::nullopt);
  const int result = s.openBoxes.back().result;
  s.boxes[index].result = result == UnansweredResult ? IDOK : result;
  Record(CallText("MessageBoxClosed", s.boxes[index].result));
  return s.boxes[index].result;
}

}  // namespace orv::sim
