// The form host contract (form_host_contract.h) on the simulated desktop, and on the stub
// form host for the cases that need no ticking timers and no hot keys.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "form_host_contract.h"
#include "platform/platform.h"
#include "platform/stub/stub_desktop.h"
#include "platform/stub/stub_form_host.h"
#include "sim_fixture.h"

namespace orv::testing {

// A case as a failing test names it.
void PrintTo(const FormHostContractCase& c, std::ostream* out) { *out << c.name; }

namespace {

class SimFormHostContract : public SimTest,
                            public ::testing::WithParamInterface<FormHostContractCase> {};

TEST_P(SimFormHostContract, Holds) {
  FormHostContractForm form;
  form.Show();
  FormHostContractStage stage{
      .host = sim, .form = form, .settle = [this](std::uint32_t ms) { sim.RunFor(ms); }};
  const std::optional<std::string> wrong = GetParam().run(stage);
  EXPECT_FALSE(wrong.has_value()) << GetParam().name << ": " << wrong.value_or("");
}

// A case's name as a test's: its words joined by underscores.
std::string CaseName(const ::testing::TestParamInfo<FormHostContractCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCase, SimFormHostContract, ::testing::ValuesIn(FormHostContractCases()), CaseName);

TEST(StubFormHostContract, HoldsWhereItCanRun) {
  stub::StubDesktop desktop;
  stub::StubFormHost host;
  SetPlatform(&desktop, &host);
  int ran = 0;
  {
    FormHostContractForm form;
    form.Show();
    FormHostContractStage stage{.host = host, .form = form, .settle = [](std::uint32_t) {}};
    for (const FormHostContractCase& c : FormHostContractCases()) {
      if (c.needsTicks || c.needsHotKeys) continue;
      ++ran;
      const std::optional<std::string> wrong = c.run(stage);
      EXPECT_FALSE(wrong.has_value()) << c.name << ": " << wrong.value_or("");
    }
  }
  SetPlatform(nullptr, nullptr);
  EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace orv::testing
