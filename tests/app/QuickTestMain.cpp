// The main of a QML test program: the app's module, and one stage of C++ components the tests
// reach as the singleton "Stage". The target names them: TOYTRAIN_STAGE_HEADER, TOYTRAIN_STAGE
// (a class in toytrain::app) and TOYTRAIN_QUICK_TEST_NAME.
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include TOYTRAIN_STAGE_HEADER

Q_IMPORT_QML_PLUGIN(ToyTrainPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath("qrc:/qt/qml");
        qmlRegisterSingletonInstance("ToyTrainTest", 1, 0, "Stage", &_stage);
    }

private:
    toytrain::app::TOYTRAIN_STAGE _stage;
};

// The test's name is a macro too: expanded here before the Qt macro turns it into a string.
#define TOYTRAIN_QUICK_TEST_MAIN(name) QUICK_TEST_MAIN_WITH_SETUP(name, Setup)
TOYTRAIN_QUICK_TEST_MAIN(TOYTRAIN_QUICK_TEST_NAME)

#include "QuickTestMain.moc"
