#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "SoundStage.h"

Q_IMPORT_QML_PLUGIN(ToyTrainPlugin)

/// Gives the QML tests the app's module and a stage of the sound selection and the recording.
class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath("qrc:/qt/qml");
        qmlRegisterSingletonInstance("ToyTrainTest", 1, 0, "Stage", &_stage);
    }

private:
    toytrain::app::SoundStage _stage;
};

QUICK_TEST_MAIN_WITH_SETUP(soundselection, Setup)

#include "main.moc"
