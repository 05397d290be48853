#include "views/mainwindow/LockKeyPanes.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

struct LockKey {
    const char* name;  // what the pane shows, translated
    const char* led;  // the LED's name under /sys/class/leds
};

constexpr LockKey kLockKeys[3] = {{QT_TRANSLATE_NOOP("LockKeyPanes", "CAP"), "capslock"},
                                  {QT_TRANSLATE_NOOP("LockKeyPanes", "NUM"), "numlock"},
                                  {QT_TRANSLATE_NOOP("LockKeyPanes", "SCRL"), "scrolllock"}};

QString Shown(const LockKey& key) { return QCoreApplication::translate("LockKeyPanes", key.name); }

// Where a key's lock state shows on Linux, readable by every user: "on",
// "off", or nothing where the machine has no such LED.
QString LockLedState(const QString& led)
{
    const QString leds = "/sys/class/leds";
    for (const QString& entry : QDir(leds).entryList({"*::" + led}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile brightness(leds + "/" + entry + "/brightness");
        if (brightness.open(QIODevice::ReadOnly))
            return brightness.readAll().trimmed() != "0" ? "on" : "off";
    }
    return {};
}

}  // namespace

LockKeyPanes::LockKeyPanes(QStatusBar* bar) : QObject(bar)
{
    for (int i = 0; i < 3; ++i) {
        QLabel* pane = m_panes[i] = new QLabel;
        pane->setVisible(!LockLedState(kLockKeys[i].led).isNull());
        pane->setObjectName(QString(kLockKeys[i].name) + "Pane");
        int widest = 0;
        for (const LockKey& key : kLockKeys)
            widest = std::max(widest, pane->fontMetrics().horizontalAdvance(Shown(key)));
        pane->setMinimumWidth(widest + 8);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(pane);
    }
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &LockKeyPanes::Update);
    timer->start(500);
    Update();
}

void LockKeyPanes::Update()
{
    for (int i = 0; i < 3; ++i)
        m_panes[i]->setText(LockLedState(kLockKeys[i].led) == "on" ? Shown(kLockKeys[i]) : QString());
}
