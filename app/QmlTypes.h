/*
 * Makes C++ component classes known to QML without touching their headers. Each struct below is an
 * empty carrier for macros: Q_GADGET makes moc process it, QML_FOREIGN redirects the registration
 * from the struct to the component class, and QML_NAMED_ELEMENT gives the name that scene files
 * use. The structs hold no data and need no instance. The link runs one way, from an entry here to
 * the class it names, which is why the components can stay free of QML headers.
 */
#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "toytrain/link/display/ConnectionStatusLed.h"
#include "ui/navigation/Button.h"
#include "ui/navigation/Overlay.h"
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"
#include "ui/screens/ConfirmationOverlayScreen.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/MicrophoneErrorScreen.h"
#include "ui/screens/MissingPackageScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/ParentalScreen.h"
#include "ui/screens/ParentalScreenButton.h"
#include "ui/screens/PermissionsScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"
#include "ui/screens/ProductInfoOverlayScreen.h"
#include "ui/screens/ReallyDisconnectScreen.h"
#include "ui/screens/ReallyQuitScreen.h"
#include "ui/screens/SplashScreen.h"

// The screens' components as QML types, so that a scene's `required property` is typed and its
// bindings are checked. The components live in QtCore-only libraries without QML; the scenes
// build them, so QML can never create one. The plain button is `ScreenButton`, apart from the
// buttons of Qt Quick Controls.
namespace toytrain::app::qmltypes {

// The name ButtonType means nothing to QML; only the name in QML_NAMED_ELEMENT does. A scene that
// declares `required property ScreenButton quitButton` thus receives a navigation::Button, and
// tools can check the members its bindings use against that class.
struct ButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::Button)
    QML_NAMED_ELEMENT(ScreenButton)
    QML_UNCREATABLE("ScreenButton belongs to its scene.")
};

// Qt Quick Controls has a type called Overlay as well, so in a QML file that imports both modules
// an import qualifier keeps the two apart.
struct OverlayType {
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::Overlay)
    QML_NAMED_ELEMENT(Overlay)
    QML_UNCREATABLE("Overlay belongs to its scene.")
};

// The LED comes from the link namespace, unlike the screens. QML_FOREIGN also records its argument
// as text for the type registration, so the fully qualified spelling leaves no doubt which class
// is meant.
struct ConnectionStatusLedType {
    Q_GADGET
    QML_FOREIGN(toytrain::link::ConnectionStatusLed)
    QML_NAMED_ELEMENT(ConnectionStatusLed)
    QML_UNCREATABLE("ConnectionStatusLed belongs to its scene.")
};

// A class can be named in QML only through an entry of its own. The ScreenButton entry would not
// let a property be declared as ParentalScreenButton.
struct ParentalScreenButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalScreenButton)
    QML_NAMED_ELEMENT(ParentalScreenButton)
    QML_UNCREATABLE("ParentalScreenButton belongs to its scene.")
};

// The C++ name and the QML name are the same here and in the entries that follow, yet they change
// independently: renaming the class affects QML_FOREIGN, while changing the QML name breaks the
// scene files that use it.
struct SplashScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::SplashScreen)
    QML_NAMED_ELEMENT(SplashScreen)
    QML_UNCREATABLE("SplashScreen belongs to its scene.")
};

struct PermissionsScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::PermissionsScreen)
    QML_NAMED_ELEMENT(PermissionsScreen)
    QML_UNCREATABLE("PermissionsScreen belongs to its scene.")
};

struct ProductInfoOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ProductInfoOverlayScreen)
    QML_NAMED_ELEMENT(ProductInfoOverlayScreen)
    QML_UNCREATABLE("ProductInfoOverlayScreen belongs to its scene.")
};

struct ProductInfoDetailsOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ProductInfoDetailsOverlayScreen)
    QML_NAMED_ELEMENT(ProductInfoDetailsOverlayScreen)
    QML_UNCREATABLE("ProductInfoDetailsOverlayScreen belongs to its scene.")
};

// The QML_UNCREATABLE text is the error shown when a QML file tries to write `MainMenuScreen {}`.
// Receiving an existing instance through a property is unaffected.
struct MainMenuScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::MainMenuScreen)
    QML_NAMED_ELEMENT(MainMenuScreen)
    QML_UNCREATABLE("MainMenuScreen belongs to its scene.")
};

struct NewProductsOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::NewProductsOverlayScreen)
    QML_NAMED_ELEMENT(NewProductsOverlayScreen)
    QML_UNCREATABLE("NewProductsOverlayScreen belongs to its scene.")
};

struct ParentalCheckOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalCheckOverlayScreen)
    QML_NAMED_ELEMENT(ParentalCheckOverlayScreen)
    QML_UNCREATABLE("ParentalCheckOverlayScreen belongs to its scene.")
};

struct ParentalScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalScreen)
    QML_NAMED_ELEMENT(ParentalScreen)
    QML_UNCREATABLE("ParentalScreen belongs to its scene.")
};

struct ConfirmationOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ConfirmationOverlayScreen)
    QML_NAMED_ELEMENT(ConfirmationOverlayScreen)
    QML_UNCREATABLE("ConfirmationOverlayScreen belongs to its scene.")
};

struct ReallyQuitScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ReallyQuitScreen)
    QML_NAMED_ELEMENT(ReallyQuitScreen)
    QML_UNCREATABLE("ReallyQuitScreen belongs to its scene.")
};

// Being uncreatable limits only construction: the type name still works for property declarations
// and for reaching enums registered with the class.
struct ReallyDisconnectScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ReallyDisconnectScreen)
    QML_NAMED_ELEMENT(ReallyDisconnectScreen)
    QML_UNCREATABLE("ReallyDisconnectScreen belongs to its scene.")
};

struct BluetoothConnectionErrorOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::BluetoothConnectionErrorOverlayScreen)
    QML_NAMED_ELEMENT(BluetoothConnectionErrorOverlayScreen)
    QML_UNCREATABLE("BluetoothConnectionErrorOverlayScreen belongs to its scene.")
};

struct EngineConnectionErrorOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::EngineConnectionErrorOverlayScreen)
    QML_NAMED_ELEMENT(EngineConnectionErrorOverlayScreen)
    QML_UNCREATABLE("EngineConnectionErrorOverlayScreen belongs to its scene.")
};

struct MicrophoneErrorScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::MicrophoneErrorScreen)
    QML_NAMED_ELEMENT(MicrophoneErrorScreen)
    QML_UNCREATABLE("MicrophoneErrorScreen belongs to its scene.")
};

struct MissingPackageScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::MissingPackageScreen)
    QML_NAMED_ELEMENT(MissingPackageScreen)
    QML_UNCREATABLE("MissingPackageScreen belongs to its scene.")
};

// A further screen follows the same pattern: its header included above, since the registration
// needs the complete class, and a struct with these four macros.
struct InGameScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::InGameScreen)
    QML_NAMED_ELEMENT(InGameScreen)
    QML_UNCREATABLE("InGameScreen belongs to its scene.")
};

}  // namespace toytrain::app::qmltypes
