/*
 * Turns codes typed in rural property lists into descriptions, and builds the controls that do it.
 * CampoLista ties an edit, a search button and a read-only description to one row; leaving the
 * edit runs EscreveDescricao, which looks the code up and writes the result into the row, from
 * where the bound description shows it. The three searches have the signature CampoLista takes as
 * its search function.
 */
#include "ledgerpatch/staff/PropriedadeRural.h"

#include <QHBoxLayout>
#include <QLabel>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"

namespace propriedade {

void EscreveDescricao(db::Dataset& ds, const char* campo, const char* destino, const char* tabela, const char* coluna,
                      const char* chave) {
    const db::Field& codigo = ds.FieldByName(campo);
    const bool vazio = codigo.IsNull() || codigo.AsString().empty();
    // An empty code skips the lookup and writes Null, so no description of an earlier code
    // remains.
    ds.FieldByName(destino).AsVariant(vazio ? db::Value() : U_MERIX::BuscaCampo(tabela, coluna, chave, "", codigo.AsVariant()));
}

db::Value PesquisaUnidade() {
    return entidade::PesquisaGlobal5Unica(
        "SELECT descricao \"Descrição Unidade Medida\", codigo_unidade_medida \"Unidade Medida\" FROM MERIX_MAT.UNIDADE_MEDIDA", 2,
        "\"Unidade Medida\"");
}

db::Value PesquisaCultura() {
    return entidade::PesquisaGlobal5Unica(
        "SELECT descricao \"Descrição\", codigo_cultura \"Cultura\" FROM MERIX_AGR.CULTURA", 2, "\"Descrição\"");
}

db::Value PesquisaVariedade() {
    return entidade::PesquisaGlobal5Unica(
        "SELECT descricao \"Descrição\", codigo_variedade \"Variedade\" FROM MERIX_AGR.VARIEDADE", 2, "\"Descrição\"");
}

std::unique_ptr<fw::CampoCodigo> CampoLista(entidade::CamposDetalhe& j, ui::TDBEdit*& edit, ui::TSpeedButton*& botao,
                                       const char* nomeEdit, const char* nomeBotao, const char* codigo,
                                       const QString& rotulo, const char* descricao, const char* tabela,
                                       const char* coluna, const char* chave, db::Value (*pesquisa)()) {
    edit = j.Campo<ui::TDBEdit>(nomeEdit, codigo, rotulo);
    edit->setMaximumWidth(90);
    // The description's object name is derived from the edit's: an edit named "EdX" gets
    // "EdXDescricao".
    auto* texto = ui::component<ui::TDBEdit>(j.Campos, (std::string(nomeEdit) + "Descricao").c_str());
    texto->setDataSource(j.DS);
    texto->setDataField(descricao);
    texto->setReadOnly(true);
    texto->setFocusPolicy(Qt::NoFocus);
    botao = j.BotaoPesquisa(nomeBotao, edit, texto, {});
    // The exit handler holds `j` by reference and the names as plain pointers, so the window and
    // those strings must outlive the returned object. The row is asked for at each exit through
    // Dados(), not kept.
    return std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = edit, .botao = botao,
        .saida = [&j, codigo, descricao, tabela, coluna, chave] {
            EscreveDescricao(*j.Dados(), codigo, descricao, tabela, coluna, chave);
        },
        .pesquisa = pesquisa});
}

// Adding the edit to the layout moves it into the new row widget, so the caller must place the
// returned widget in its form, not the edit.
QWidget* ComUnidade(QWidget* edit, const QString& unidade) {
    auto* linha = new QWidget(edit->parentWidget());
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit);
    l->addWidget(new QLabel(unidade, linha));
    l->addStretch(1);
    return linha;
}

}  // namespace propriedade
