#include "views/mainwindow/AboutBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "Version.h"

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("aboutBox");
    setWindowTitle(tr("About Ambrel"));
    auto* icon = new QLabel;
    icon->setPixmap(QIcon(":/icons/ambrel.svg").pixmap(32, 32));
    auto* text = new QLabel(tr("Ambrel Version %1").arg(kAmbrelVersion));
    text->setObjectName("aboutText");
    text->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(text, 0, 1, Qt::AlignTop);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(1, 200);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
