/*
 * Checks that RendererChoice tells software rasterizers from graphics hardware by the renderer's
 * name. Mesa appears in rows of both kinds, so the maker's name alone must not decide; the
 * rasterizer's own name does.
 */
#include "app/shell/RendererChoice.h"

#include <gtest/gtest.h>

namespace toytrain::app {
namespace {

TEST(RendererChoice, OnlySoftwareRasterizersAreTakenForSoftware)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Microsoft Basic Render Driver / GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Adreno (TM) 640", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RendererChoice::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace toytrain::app
