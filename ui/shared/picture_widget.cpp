/*
 * Paints the picture kept by name, looked up anew at each paint, so setPicture need only store the
 * name and ask for a repaint.
 */
#include "ui/shared/picture_widget.h"

#include "assets/pictures.h"

#include <QPainter>

namespace rudder::ui {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureWidget::setPicture(const QString& name) {
    name_ = name;
    update();
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    assets::paint(painter, assets::picture(name_));
}

} // namespace rudder::ui
