#pragma once
// 工具条1: buttons addressed by position (separators count), each with a
// caption, an image of the image list, the command it runs and an enabled
// state of its own: a button and the menu item of its command are switched
// apart.
#include "core/Commands.h"

#include <QList>
#include <QToolBar>

#include <optional>

class QToolButton;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    int ButtonCount() const { return int(places_.size()); }
    QString ButtonCaption(int index) const;  // empty for a separator
    // The command the button runs; none for a separator or a wrong index.
    std::optional<Command> ButtonCommand(int index) const;
    // Null for a separator or a wrong index.
    QToolButton* Button(int index) const;
    bool IsButtonEnabled(int index) const;
    void SetButtonEnabled(int index, bool enabled);

signals:
    void ButtonClicked(int index);

private:
    struct Place {
        QToolButton* button;  // null: a separator
        Command command;
    };
    QList<Place> places_;
};
