#pragma once
// The kind windows of the entity detail window, registered in one place: each kind window of the
// library adds its row to RegistraJanelasTipos. The export of the entity list calls it, so a test
// that builds the detail window alone starts with no kind window and registers what it needs.
namespace entidade {
void RegistraJanelasTipos();
}
