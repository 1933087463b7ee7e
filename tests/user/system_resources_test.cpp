// GetFreeSystemResources in USER: the host's window-system pool beside the kernel's tables.
#include <gtest/gtest.h>

#include "tests/fixtures/test_desktop.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/system_sample.h"

namespace {

kernel::SystemSample Sampled() { return {1, 42}; }

win::UINT Figure() { return win::GetFreeSystemResources(win::GFSR_SYSTEMRESOURCES); }

TEST(FreeSystemResources, TheHostsPoolCountsWhereItIsTheScarcest) {
  test::TestDesktop desk;
  EXPECT_EQ(Figure(), 95u) << "the headless host's fixed pool: 12 of 256";
  struct Case {
    host::PoolUse pool;
    win::UINT percent;
  } cases[] = {{{64, 256}, 75}, {{200, 256}, 21}, {{255, 256}, 0}, {{256, 256}, 0},
               {{300, 256}, 0}, {{1, 2}, 50}, {{5, 0}, 0}};
  for (const Case& c : cases) {
    desk.Host().SetWindowSystemPool(c.pool);
    EXPECT_EQ(Figure(), c.percent) << c.pool.used << " of " << c.pool.limit;
  }
}

TEST(FreeSystemResources, WithoutTheHostsPoolTheKernelsShareStands) {
  test::TestDesktop desk;
  desk.Host().SetWindowSystemPool(std::nullopt);
  // This machine is far from its thread and file limits; threads may come and go between
  // the two looks.
  EXPECT_NEAR(Figure(), kernel::SampleFreeResources(), 1u);
  EXPECT_GE(Figure(), 50u);
}

TEST(FreeSystemResources, ATestsSamplerStandsForEveryPool) {
  test::TestDesktop desk;
  desk.Host().SetWindowSystemPool(host::PoolUse{255, 256});
  kernel::SetSampler(&Sampled);
  EXPECT_EQ(Figure(), 42u);
  kernel::SetSampler(nullptr);
  EXPECT_EQ(Figure(), 0u);
}

}  // namespace
