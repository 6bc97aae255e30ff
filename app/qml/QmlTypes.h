/*
 * Registers component classes with the QML type system without putting QML macros into their own
 * headers. Each struct is an empty gadget that points at a foreign class, gives it a QML name and
 * forbids creating it from QML; the structs carry no data or behaviour of their own and do not
 * depend on each other. Exposing a further component takes its include and one more struct of the
 * same shape.
 */
#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "ui/linkstatus/ConnectionStatusLed.h"
#include "ui/contentupdate/TrainUpdateView.h"
#include "ui/navigation/Button.h"
#include "ui/navigation/Overlay.h"
#include "ui/navigation/SelectableSpriteSwapButton.h"
#include "ui/remotecontrol/FactoryResetResultView.h"
#include "ui/remotecontrol/InGameScreenRemoteControl.h"
#include "ui/remotecontrol/Lever.h"
#include "ui/remotecontrol/LightControlPanel.h"
#include "ui/remotecontrol/SpeedControlView.h"
#include "ui/remotecontrol/SpeedDisplay.h"
#include "ui/screens/BluetoothConnectionErrorOverlayScreen.h"
#include "ui/screens/ConfirmationOverlayScreen.h"
#include "ui/screens/EngineConnectionErrorOverlayScreen.h"
#include "ui/screens/Header.h"
#include "ui/screens/InGameAnimationController.h"
#include "ui/screens/InGameScreen.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/MicrophoneErrorScreen.h"
#include "ui/screens/MissingPackageScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"
#include "ui/screens/ParentalCheckOverlayScreen.h"
#include "ui/screens/PageOverlayScreen.h"
#include "ui/screens/ParentalScreen.h"
#include "ui/screens/ParentalScreenButton.h"
#include "ui/screens/PermissionsScreen.h"
#include "ui/screens/ProductInfoDetailsOverlayScreen.h"
#include "ui/screens/ProductInfoOverlayScreen.h"
#include "ui/screens/ReallyDisconnectScreen.h"
#include "ui/screens/ReallyQuitScreen.h"
#include "ui/screens/SafeAreaContainer.h"
#include "ui/screens/SplashScreen.h"
#include "ui/screens/Tutorial.h"
#include "ui/screens/TutorialStep.h"

// The screens' components as QML types, so that a scene's `required property` is typed and its
// bindings are checked. The components live in QtCore-only libraries without QML; the scenes
// build them, so QML can never create one. The plain button is `ScreenButton`, apart from the
// buttons of Qt Quick Controls.
namespace toytrain::app::qmltypes {

// The struct's own name never reaches QML, which knows only the name in QML_NAMED_ELEMENT. This is
// the one entry here where that name differs from the class: QML says ScreenButton, C++ says
// navigation::Button.
struct ButtonType {
    // Q_GADGET gives the struct a static meta-object without a QObject base. The QML macros below
    // store their settings in it as class information, so they have no effect without it.
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::Button)
    QML_NAMED_ELEMENT(ScreenButton)
    QML_UNCREATABLE("ScreenButton belongs to its scene.")
};

// Qt Quick Controls has an Overlay type too; a QML file that imports both modules can tell them
// apart with an import qualifier.
struct OverlayType {
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::Overlay)
    QML_NAMED_ELEMENT(Overlay)
    QML_UNCREATABLE("Overlay belongs to its scene.")
};

// QML_FOREIGN takes the fully qualified class name, because moc records it as text that must still
// resolve in the generated registration code.
struct ConnectionStatusLedType {
    Q_GADGET
    QML_FOREIGN(toytrain::linkstatus::ConnectionStatusLed)
    QML_NAMED_ELEMENT(ConnectionStatusLed)
    QML_UNCREATABLE("ConnectionStatusLed belongs to its scene.")
};

// A property typed with this name accepts this class and classes derived from it, but not an
// unrelated button such as a ScreenButton.
struct ParentalScreenButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalScreenButton)
    QML_NAMED_ELEMENT(ParentalScreenButton)
    QML_UNCREATABLE("ParentalScreenButton belongs to its scene.")
};

// The text in QML_UNCREATABLE is the error QML reports when a file tries to instantiate the type.
// It does not hinder using the type for a property.
struct SplashScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::SplashScreen)
    QML_NAMED_ELEMENT(SplashScreen)
    QML_UNCREATABLE("SplashScreen belongs to its scene.")
};

// A QML file that uses this name as a property type fails to load if the entry is removed, since
// the name no longer resolves.
struct PermissionsScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::PermissionsScreen)
    QML_NAMED_ELEMENT(PermissionsScreen)
    QML_UNCREATABLE("PermissionsScreen belongs to its scene.")
};

// The element name is the contract with QML files. After renaming the C++ class only QML_FOREIGN
// has to follow; changing the element name means changing each QML file that uses it.
struct ProductInfoOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ProductInfoOverlayScreen)
    QML_NAMED_ELEMENT(ProductInfoOverlayScreen)
    QML_UNCREATABLE("ProductInfoOverlayScreen belongs to its scene.")
};

// Registration goes class by class, so the entry for ProductInfoOverlayScreen does not make this
// class known to QML by name.
struct ProductInfoDetailsOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ProductInfoDetailsOverlayScreen)
    QML_NAMED_ELEMENT(ProductInfoDetailsOverlayScreen)
    QML_UNCREATABLE("ProductInfoDetailsOverlayScreen belongs to its scene.")
};

// Registering a type passes no instance. SceneHost hands over the object as an initial property
// under its objectName, which need not match the type name given here.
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

// QML sees the foreign class's properties, signals, slots and invokable methods; an ordinary
// public C++ method stays invisible even though the type is registered.
struct ParentalCheckOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalCheckOverlayScreen)
    QML_NAMED_ELEMENT(ParentalCheckOverlayScreen)
    QML_UNCREATABLE("ParentalCheckOverlayScreen belongs to its scene.")
};

// A property added to the C++ class appears in QML with no change here, because QML reads the
// foreign class's meta-object and not this struct's.
struct ParentalScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ParentalScreen)
    QML_NAMED_ELEMENT(ParentalScreen)
    QML_UNCREATABLE("ParentalScreen belongs to its scene.")
};

// An object of a derived class can be held in a property of this type, but QML tooling then checks
// it only against the members of PageOverlayScreen.
struct PageOverlayScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::PageOverlayScreen)
    QML_NAMED_ELEMENT(PageOverlayScreen)
    QML_UNCREATABLE("PageOverlayScreen belongs to its scene.")
};

// The entry takes effect only when moc reads this header as part of the QML module's build;
// including the header somewhere is not enough.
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

struct ReallyDisconnectScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::ReallyDisconnectScreen)
    QML_NAMED_ELEMENT(ReallyDisconnectScreen)
    QML_UNCREATABLE("ReallyDisconnectScreen belongs to its scene.")
};

// The foreign class must be a complete type for registration, which is why its header is included
// above instead of a forward declaration.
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

// This names the screen component itself, not the scene's QML file. SceneHost picks that file by
// the engine scene's name, independently of the types registered here.
struct InGameScreenType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::InGameScreen)
    QML_NAMED_ELEMENT(InGameScreen)
    QML_UNCREATABLE("InGameScreen belongs to its scene.")
};

// C++ namespaces do not carry over to the element names, so a name has to be unique across
// navigation, screens, remotecontrol and the other namespaces used here.
struct SelectableSpriteSwapButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::SelectableSpriteSwapButton)
    QML_NAMED_ELEMENT(SelectableSpriteSwapButton)
    QML_UNCREATABLE("SelectableSpriteSwapButton belongs to its scene.")
};

struct HeaderType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::Header)
    QML_NAMED_ELEMENT(Header)
    QML_UNCREATABLE("Header belongs to its scene.")
};

// Being registered does not make a component reach its scene: SceneHost skips one whose objectName
// is empty, whatever its type.
struct InGameAnimationControllerType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::InGameAnimationController)
    QML_NAMED_ELEMENT(InGameAnimationController)
    QML_UNCREATABLE("InGameAnimationController belongs to its scene.")
};

struct TutorialType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::Tutorial)
    QML_NAMED_ELEMENT(Tutorial)
    QML_UNCREATABLE("Tutorial belongs to its scene.")
};

// TutorialStep needs an entry besides Tutorial for a QML file to declare a property of this type.
struct TutorialStepType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::TutorialStep)
    QML_NAMED_ELEMENT(TutorialStep)
    QML_UNCREATABLE("TutorialStep belongs to its scene.")
};

struct SafeAreaContainerType {
    Q_GADGET
    QML_FOREIGN(toytrain::screens::SafeAreaContainer)
    QML_NAMED_ELEMENT(SafeAreaContainer)
    QML_UNCREATABLE("SafeAreaContainer belongs to its scene.")
};

// Element names must begin with a capital letter, as QML takes a lower-case name for a property
// and not for a type.
struct InGameScreenRemoteControlType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::InGameScreenRemoteControl)
    QML_NAMED_ELEMENT(InGameScreenRemoteControl)
    QML_UNCREATABLE("InGameScreenRemoteControl belongs to its scene.")
};

struct LeverType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::Lever)
    QML_NAMED_ELEMENT(Lever)
    QML_UNCREATABLE("Lever belongs to its scene.")
};

struct SpeedControlViewType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::SpeedControlView)
    QML_NAMED_ELEMENT(SpeedControlView)
    QML_UNCREATABLE("SpeedControlView belongs to its scene.")
};

struct SpeedDisplayType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::SpeedDisplay)
    QML_NAMED_ELEMENT(SpeedDisplay)
    QML_UNCREATABLE("SpeedDisplay belongs to its scene.")
};

// Enums marked with Q_ENUM in a foreign class are reached through its element name, which works
// for uncreatable types as well.
struct LightControlPanelType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::LightControlPanel)
    QML_NAMED_ELEMENT(LightControlPanel)
    QML_UNCREATABLE("LightControlPanel belongs to its scene.")
};

struct FactoryResetResultViewType {
    Q_GADGET
    QML_FOREIGN(toytrain::remotecontrol::FactoryResetResultView)
    QML_NAMED_ELEMENT(FactoryResetResultView)
    QML_UNCREATABLE("FactoryResetResultView belongs to its scene.")
};

// The registration leaves lifetime alone: it is the CppOwnership set by SceneHost that keeps QML
// from deleting a component it was handed.
struct TrainUpdateViewType {
    Q_GADGET
    QML_FOREIGN(toytrain::contentupdate::TrainUpdateView)
    QML_NAMED_ELEMENT(TrainUpdateView)
    QML_UNCREATABLE("TrainUpdateView belongs to its scene.")
};

}  // namespace toytrain::app::qmltypes
