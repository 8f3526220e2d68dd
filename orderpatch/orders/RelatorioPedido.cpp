/*
 * Builds the items that the order reports are laid out from. Each builder fills a new
 * report::Item, returns it by value and leaves the properties it does not set at their defaults;
 * the sum is a right-aligned system item with a field, bold type and a mask added. The logo loader
 * works the other way round: it looks up an item already in the report and fills its picture.
 */
#include "orderpatch/orders/RelatorioPedido.h"

#include "framework/U_MERIX.h"
#include "platform/db/DisplayFormat.h"

namespace relatorio {

report::Item Texto(const char* nome, const QString& texto, double esquerda, double topo, double largura, bool negrito,
                   double tamanho, report::Align alinhamento) {
    report::Item i;
    i.name = nome;
    i.text = texto;
    i.left = esquerda;
    i.top = topo;
    i.width = largura;
    i.bold = negrito;
    i.fontSize = tamanho;
    // Half the font size, but at least 4.5: size 8 gives 4.5, size 16 gives 8.
    i.height = std::max(4.5, tamanho * 0.5);
    i.align = alinhamento;
    return i;
}

report::Item Campo(const char* campo, double esquerda, double topo, double largura, report::Align alinhamento,
                   bool negrito) {
    report::Item i;
    i.name = campo;
    i.kind = report::ItemKind::Field;
    i.field = campo;
    i.left = esquerda;
    i.top = topo;
    i.width = largura;
    i.align = alinhamento;
    i.bold = negrito;
    return i;
}

report::Item Linha(double topo, double largura, double esquerda) {
    report::Item i;
    i.kind = report::ItemKind::Line;
    i.left = esquerda;
    i.top = topo;
    i.width = largura;
    return i;
}

report::Item Sistema(const char* nome, report::ItemKind tipo, double esquerda, double topo, double largura,
                     report::Align alinhamento) {
    report::Item i;
    i.name = nome;
    i.kind = tipo;
    i.left = esquerda;
    i.top = topo;
    i.width = largura;
    i.align = alinhamento;
    return i;
}

report::Item Soma(const char* campo, double esquerda, double topo, double largura, const std::string& mascara) {
    report::Item i = Sistema(campo, report::ItemKind::Sum, esquerda, topo, largura, report::Align::Right);
    i.field = campo;
    i.bold = true;
    // The mask is captured by value, since the formatter outlives the reference passed in.
    i.numberFormat = [mascara](double v) { return QString::fromStdString(db::formatFloat(mascara, v)); };
    return i;
}

void CarregaLogotipo(report::TReport& r, const char* item, bool& carregado) {
    if (carregado) return;
    // Marked before the search, so a missing item or logo is not looked for again.
    carregado = true;
    report::Item* imagem = r.findItem(item);
    if (!imagem) return;
    if (auto logo = U_MERIX::LogotipoEmpresa()) imagem->picture = *logo;
}

}  // namespace relatorio
