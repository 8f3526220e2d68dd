#pragma once
// What windows laid out in Qt Designer files share.
class QWidget;

namespace fw {

// Every label under `raiz` with a buddy (Designer's "buddy" property) is shown and hidden with its
// control from then on, so a row never keeps a caption whose field the window hid.
void RotulosSeguemCampos(QWidget* raiz);

}  // namespace fw
