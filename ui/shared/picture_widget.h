#pragma once

// Shows one of the assets' pictures at its own size; a form file picks the
// picture through the widget's "picture" property.

#include <QString>
#include <QWidget>

namespace rudder::ui {

class PictureWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit PictureWidget(QWidget* parent = nullptr);

    QString picture() const { return name_; }
    void setPicture(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

} // namespace rudder::ui
