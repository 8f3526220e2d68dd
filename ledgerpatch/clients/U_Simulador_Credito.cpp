/*
 * Turns a money value into a quantity of a crop and that quantity into hectares and kilograms,
 * with the arithmetic done in two database queries. Leaving the crop or the date runs
 * CalculaQuantidade, which ends by running CalculaConversao. Leaving the quantity runs only the
 * second step, so a quantity typed by hand is converted and not overwritten. The edits carry the
 * state between the steps: each calculation reads its inputs from them and writes its results
 * back. FormShow and B_OKClick move `valor` in and out of the window.
 */
#include "ledgerpatch/clients/U_Simulador_Credito.h"

#include <QDate>

#include <cmath>
#include <QFormLayout>
#include <QHBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Simulador_Credito* F_Simulador_Credito = nullptr;

namespace {

// Used both to write the date in FormShow and to parse it in CalculaQuantidade, and it has to
// agree with the edit's 99/99/9999 mask.
const char* const kFormatoData = "dd/MM/yyyy";

ui::TNumEdit* numero(QWidget* pai, const char* nome, int casas, bool somenteLeitura = false) {
    auto* e = ui::component<ui::TNumEdit>(pai, nome);
    e->setDecimals(casas);
    e->setShowSeparator(true);
    e->setReadOnly(somenteLeitura);
    return e;
}

// Puts several widgets side by side in one form row. The zero margins keep the row in line with
// the single edits, and the stretch packs its widgets to the left.
QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : ws) l->addWidget(c);
    l->addStretch(1);
    return w;
}

}  // namespace

TF_Simulador_Credito::TF_Simulador_Credito(QWidget* owner) : TFilter(owner, "F_Simulador_Credito") {
    setWindowTitle(QStringLiteral("Simulador de Crédito"));
    edValor = numero(ClientArea, "edValor", 2);
    edCultura = numero(ClientArea, "edCultura", 0);
    // This is a code and not an amount, so thousands are not separated.
    edCultura->setShowSeparator(false);
    SpeedButton1 = ui::component<ui::TSpeedButton>(ClientArea, "SpeedButton1");
    SpeedButton1->setCaption(QStringLiteral("..."));
    lbCultura = ui::component<ui::TLabel>(ClientArea, "lbCultura");
    edDataBase = ui::component<ui::TEdit>(ClientArea, "edDataBase");
    edDataBase->setInputMask(QStringLiteral("99/99/9999"));
    edQuantidade = numero(ClientArea, "edQuantidade", 0);
    lbUnidade = ui::component<ui::TLabel>(ClientArea, "lbUnidade");
    // Hectares and kilograms are results of CalculaConversao, hence read-only; the quantity above
    // them stays open to typing.
    edQuantidadeHA = numero(ClientArea, "edQuantidadeHA", 0, true);
    edQuantidadeKG = numero(ClientArea, "edQuantidadeKG", 3, true);
    for (ui::TNumEdit* e : {edValor, edCultura, edQuantidade, edQuantidadeHA, edQuantidadeKG}) e->setFixedWidth(130);
    edDataBase->setFixedWidth(130);

    auto* form = new QFormLayout(ClientArea);
    form->addRow(QStringLiteral("Valor Solicitado"), edValor);
    form->addRow(QStringLiteral("Tipo Garantia"), linha(ClientArea, {edCultura, SpeedButton1, lbCultura}));
    form->addRow(QStringLiteral("Data Base"), edDataBase);
    form->addRow(QStringLiteral("Quantidade"), linha(ClientArea, {edQuantidade, lbUnidade}));
    auto* ha = new ui::TLabel(ClientArea);
    ha->setText(QStringLiteral("HA"));
    form->addRow(QStringLiteral("Quantidade"), linha(ClientArea, {edQuantidadeHA, ha}));
    auto* kg = new ui::TLabel(ClientArea);
    kg->setText(QStringLiteral("KG"));
    form->addRow(QStringLiteral("Quantidade"), linha(ClientArea, {edQuantidadeKG, kg}));
    lbCultura->setMinimumWidth(180);

    // The parameter is the crop's visible code, while the price function needs its internal id, so
    // the query goes through the crop table. An unknown code therefore gives no row.
    Q_Calculo_Quantidade.SQL.Add(
        "SELECT merix_agr.pkg_cpr.converte_valor_unidade(c.id_cultura, :valor, :data_base) quantidade, "
        "c.codigo_unidade_medida FROM merix_agr.cultura c WHERE c.codigo_cultura = :codigo_cultura");
    // The divisor is guarded as well: the database stand-in works out every DECODE branch.
    Q_Calculo_Conversao.SQL.Add(
        "SELECT ROUND(DECODE(media_produtividade_ha, 0, 0, :quantidade / NULLIF(media_produtividade_ha, 0))) "
        "Quantidade_HA, "
        ":quantidade * fator_conversao_kg Quantidade_KG FROM merix_agr.cultura WHERE codigo_cultura = :codigo_cultura");

    // Crop and date affect the quantity itself, so they restart the whole calculation; a typed
    // quantity only needs converting.
    edCultura->OnExit = [this] { edCulturaExit(); };
    edDataBase->OnExit = [this] { CalculaQuantidade(); };
    edQuantidade->OnExit = [this] { CalculaConversao(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    ui::setSearchButton(edCultura, SpeedButton1);
    OnShow = [this] { FormShow(); };
}

void TF_Simulador_Credito::FormShow() {
    edValor->setValue(valor);
    // The server's time is a day number with the time as its fraction, counted from 30/12/1899.
    // 45000.75 is floored to 45000, which gives 15/03/2023.
    const double hoje = std::floor(U_MERIX::DataHoraServidor());
    edDataBase->setText(QDate(1899, 12, 30).addDays(qint64(hoje)).toString(QLatin1String(kFormatoData)));
}

// Shows the crop's name and then recalculates, since another crop changes price, unit and
// conversion factors.
void TF_Simulador_Credito::edCulturaExit() {
    const db::Value d = U_MERIX::BuscaCampo("merix_agr.cultura", "descricao", "codigo_cultura", "",
                                            db::Value(static_cast<long long>(edCultura->Value())));
    lbCultura->setText(QString::fromStdString(d.asString()));
    CalculaQuantidade();
}

void TF_Simulador_Credito::CalculaQuantidade() {
    // Parsing is by the calendar, so a text that fits the mask can still fail, as 31/02/2024 does.
    const QDate data = QDate::fromString(edDataBase->text(), QLatin1String(kFormatoData));
    if (!data.isValid()) {
        // A day that does not exist (31/02) is no base date: nothing is worked out at another
        // day's price.
        edQuantidade->setValue(0);
        // The early return below skips CalculaConversao, so its two results are cleared here as
        // well; otherwise they would still show figures for the previous date.
        edQuantidadeHA->setValue(0);
        edQuantidadeKG->setValue(0);
        lbUnidade->clear();
        ui::Messages::MessageBox("Data Base inválida! Informe uma data existente no formato dd/mm/aaaa.",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        edDataBase->setFocus(Qt::OtherFocusReason);
        return;
    }
    Q_Calculo_Quantidade.Close();
    Q_Calculo_Quantidade.ParamByName("valor").AsFloat(edValor->Value());
    // The reverse of the conversion in FormShow: 15/03/2023 goes to the query as day 45000.
    Q_Calculo_Quantidade.ParamByName("data_base")
        .AsVariant(db::Value::date(double(QDate(1899, 12, 30).daysTo(data))));
    Q_Calculo_Quantidade.ParamByName("codigo_cultura").AsFloat(edCultura->Value());
    Q_Calculo_Quantidade.Open();
    // No row means the crop code was not found; quantity and unit are then emptied rather than
    // left from the last crop.
    const bool achou = !Q_Calculo_Quantidade.Eof();
    edQuantidade->setValue(achou ? Q_Calculo_Quantidade.FieldByName("quantidade").AsFloat() : 0);
    lbUnidade->setText(achou ? QString::fromStdString(Q_Calculo_Quantidade.FieldByName("codigo_unidade_medida").AsString())
                             : QString());
    Q_Calculo_Quantidade.Close();
    // Has to follow the assignment of edQuantidade, because the conversion reads the quantity from
    // that edit.
    CalculaConversao();
}

// For a quantity of 600, a yield of 60 per hectare and a factor of 50 kg per unit, the query gives
// ROUND(600 / 60) = 10 hectares and 600 * 50 = 30000 kg. A yield of 0 gives 0 hectares.
void TF_Simulador_Credito::CalculaConversao() {
    Q_Calculo_Conversao.Close();
    Q_Calculo_Conversao.ParamByName("quantidade").AsFloat(edQuantidade->Value());
    Q_Calculo_Conversao.ParamByName("codigo_cultura").AsFloat(edCultura->Value());
    Q_Calculo_Conversao.Open();
    const bool achou = !Q_Calculo_Conversao.Eof();
    edQuantidadeHA->setValue(achou ? Q_Calculo_Conversao.FieldByName("Quantidade_HA").AsFloat() : 0);
    edQuantidadeKG->setValue(achou ? Q_Calculo_Conversao.FieldByName("Quantidade_KG").AsFloat() : 0);
    Q_Calculo_Conversao.Close();
}

void TF_Simulador_Credito::SpeedButton1Click() {
    edCultura->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal5(
        "SELECT codigo_cultura \"Código\", descricao \"Descrição\" FROM merix_agr.cultura", 1, 2, 1, "");
    if (v.isNull()) return;
    edCultura->setValue(v.asFloat());
    // Setting the value in code is not leaving the edit, so the handler is called to load the name
    // and recalculate.
    edCulturaExit();
}

// Stores the typed value before the base class handles OK, so `valor` is already current when that
// runs. Without OK it keeps what the caller set.
void TF_Simulador_Credito::B_OKClick() {
    valor = edValor->Value();
    TFilter::B_OKClick();
}
