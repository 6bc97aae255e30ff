/*
 * Pairs the Scene values with their names as text in a constant table and hands it out as a
 * read-only view. A value added to the enum needs its own row here, or it is shown as its number.
 */
#include "ui/navigation/Scene.h"

namespace toytrain::navigation {

std::span<const common::EnumName<Scene>> NameTable(Scene)
{
    using E = Scene;
    // Static storage keeps the rows alive after the return, since the span only points at them.
    static constexpr common::EnumName<E> entries[] = {
        TOYTRAIN_NAMED(Splash),
        TOYTRAIN_NAMED(Permissions),
        TOYTRAIN_NAMED(ProductInfo),
        TOYTRAIN_NAMED(ProductInfoDetails),
        TOYTRAIN_NAMED(MainMenu),
        TOYTRAIN_NAMED(ParentalCheck),
        TOYTRAIN_NAMED(Parental),
        TOYTRAIN_NAMED(Loading),
        TOYTRAIN_NAMED(InGame),
        TOYTRAIN_NAMED(BluetoothError),
        TOYTRAIN_NAMED(EngineError),
        TOYTRAIN_NAMED(ConfirmationOverlay),
        TOYTRAIN_NAMED(ReallyDisconnect),
        TOYTRAIN_NAMED(MicrophoneError),
        TOYTRAIN_NAMED(ReallyQuit),
        TOYTRAIN_NAMED(MissingPackage),
        TOYTRAIN_NAMED(NewProductsOverlay),
        TOYTRAIN_NAMED(Page),
    };
    return entries;
}

}  // namespace toytrain::navigation
