/*
 * Makes the sound selection and recording components known to QML as named, uncreatable types, and
 * the list type they use for their parts as an unnamed one. The structs only carry registration
 * macros for foreign classes, so they need no particular order. A component and its parts have
 * separate entries, since a QML file can declare a typed property only for a class that is
 * registered by name.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqml.h>

#include "ui/navigation/SoundSkinButton.h"
#include "ui/recording/AudioRecordButton.h"
#include "ui/recording/AudioRecording.h"
#include "ui/recording/RecordingAndTransmissionStatusDisplay.h"
#include "ui/soundselection/AreaOfInterestFitter.h"
#include "ui/soundselection/GalleryItem.h"
#include "ui/soundselection/SoundButtonsSelectionGroup.h"
#include "ui/soundselection/SoundSkinModeBackgroundHighlighting.h"
#include "ui/soundselection/SoundSkinSelection.h"
#include "ui/soundselection/SoundTargetSelection.h"
#include "ui/soundselection/ToyGallery.h"
#include "ui/soundselection/ToySelection.h"
#include "ui/soundselection/ToySelectionItem.h"

// The play screen's sound selection and recording components as QML types, so that the looks'
// `required property` values are typed and their bindings checked. The scene builds them; QML
// never creates one.
namespace toytrain::app::qmltypes {

// The components' lists of their parts (toys, pictures, buttons), as QML's list of objects.
struct ObjectListType {
    // QML_ANONYMOUS registers the list without a name, so it can be the type of a C++ property but
    // cannot be written in a QML file. QML_SEQUENTIAL_CONTAINER names the element type, which lets
    // QML index the list and read its length like an array. Elements are typed as plain QObject,
    // so members of a specific part are looked up on the object at run time.
    Q_GADGET
    QML_FOREIGN(QList<QObject*>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(QObject*)
};

// The refusal text names a group as the owner, whereas the group's own entry below names the
// scene.
struct SoundSkinButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::navigation::SoundSkinButton)
    QML_NAMED_ELEMENT(SoundSkinButton)
    QML_UNCREATABLE("SoundSkinButton belongs to its group.")
};

struct SoundButtonsSelectionGroupType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::SoundButtonsSelectionGroup)
    QML_NAMED_ELEMENT(SoundButtonsSelectionGroup)
    QML_UNCREATABLE("SoundButtonsSelectionGroup belongs to its scene.")
};

struct SoundTargetSelectionType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::SoundTargetSelection)
    QML_NAMED_ELEMENT(SoundTargetSelection)
    QML_UNCREATABLE("SoundTargetSelection belongs to its scene.")
};

struct SoundSkinSelectionType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::SoundSkinSelection)
    QML_NAMED_ELEMENT(SoundSkinSelection)
    QML_UNCREATABLE("SoundSkinSelection belongs to its scene.")
};

struct ToySelectionType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::ToySelection)
    QML_NAMED_ELEMENT(ToySelection)
    QML_UNCREATABLE("ToySelection belongs to its scene.")
};

// The item type is registered by name so that QML showing one item can declare it as a typed
// property, even though ObjectListType hands its elements out as QObject.
struct ToySelectionItemType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::ToySelectionItem)
    QML_NAMED_ELEMENT(ToySelectionItem)
    QML_UNCREATABLE("ToySelectionItem belongs to its carousel.")
};

struct ToyGalleryType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::ToyGallery)
    QML_NAMED_ELEMENT(ToyGallery)
    QML_UNCREATABLE("ToyGallery belongs to its scene.")
};

// Like ToySelectionItem, this is a part with its own entry; registering ToyGallery alone would not
// let QML name the type of a single picture.
struct GalleryItemType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::GalleryItem)
    QML_NAMED_ELEMENT(GalleryItem)
    QML_UNCREATABLE("GalleryItem belongs to its gallery.")
};

struct AreaOfInterestFitterType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::AreaOfInterestFitter)
    QML_NAMED_ELEMENT(AreaOfInterestFitter)
    QML_UNCREATABLE("AreaOfInterestFitter belongs to its scene.")
};

struct SoundSkinModeBackgroundHighlightingType {
    Q_GADGET
    QML_FOREIGN(toytrain::soundselection::SoundSkinModeBackgroundHighlighting)
    QML_NAMED_ELEMENT(SoundSkinModeBackgroundHighlighting)
    QML_UNCREATABLE("SoundSkinModeBackgroundHighlighting belongs to its scene.")
};

struct AudioRecordButtonType {
    Q_GADGET
    QML_FOREIGN(toytrain::recording::AudioRecordButton)
    QML_NAMED_ELEMENT(AudioRecordButton)
    QML_UNCREATABLE("AudioRecordButton belongs to its scene.")
};

struct RecordingAndTransmissionStatusDisplayType {
    Q_GADGET
    QML_FOREIGN(toytrain::recording::RecordingAndTransmissionStatusDisplay)
    QML_NAMED_ELEMENT(RecordingAndTransmissionStatusDisplay)
    QML_UNCREATABLE("RecordingAndTransmissionStatusDisplay belongs to its scene.")
};

// The class is registered separately from AudioRecordButton, so QML can bind to either object
// without going through the other.
struct AudioRecordingType {
    Q_GADGET
    QML_FOREIGN(toytrain::recording::AudioRecording)
    QML_NAMED_ELEMENT(AudioRecording)
    QML_UNCREATABLE("AudioRecording belongs to its scene.")
};

}  // namespace toytrain::app::qmltypes
