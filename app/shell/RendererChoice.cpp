/*
 * Probes OpenGL with a throwaway context and switches Qt Quick to its software renderer when
 * OpenGL itself runs on the CPU. Every early return leaves Qt's own choice in place.
 */
#include "app/shell/RendererChoice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "common/Log.h"

namespace toytrain::app {

bool RendererChoice::IsSoftwareRasterizer(const QString& glRenderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"}) {
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    }
    return false;
}

void RendererChoice::PreferSoftwareWhereOpenGlIsSoftware()
{
    // A backend set in the environment takes precedence.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) return;
    QOpenGLContext context;
    if (!context.create()) return;
    QOffscreenSurface surface;
    // The surface needs the created context's format for makeCurrent to accept it.
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) return;
    const QString renderer = QString::fromLatin1(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    if (!IsSoftwareRasterizer(renderer)) return;
    common::Log::Info("OpenGL is {0}: the screens are drawn by Qt Quick's software renderer.", renderer.toStdString());
    // Takes effect only before the first QQuickWindow is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace toytrain::app
