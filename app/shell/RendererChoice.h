#pragma once

#include <QString>

namespace toytrain::app {

/// Where the machine's OpenGL is a software rasteriser (a desktop without a GPU, Xvfb), Qt
/// Quick's own software renderer draws the same screens with a fraction of the CPU and memory.
class RendererChoice {
public:
    /// True for the renderer names of Mesa's software rasterisers and Microsoft's basic one.
    static bool IsSoftwareRasterizer(const QString& glRenderer);
    /// Chooses Qt Quick's software renderer when OpenGL would rasterise in software, unless
    /// QT_QUICK_BACKEND already says which to use. Call before the first window is made.
    static void PreferSoftwareWhereOpenGlIsSoftware();
};

}  // namespace toytrain::app
