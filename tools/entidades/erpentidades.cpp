// erpentidades DATABASE --user NAME [--entity CODE] [--settings INI]
// Opens the entity list as the user (password from ERP_PASSWORD) the way the library's export
// does, goes to each entity of the walk, chooses its kind's radio button in the entity detail
// window, presses "&Detalhe" and prints what the kind window shows: its visible tabs and the rows
// of each of its lists. Most kind windows are left with "&Sair", so nothing is changed; the rural
// property, the employee (through the company list payroll brings), the supplier and the carrier
// get a changed field saved with "&Grava" and print what was stored. One row of the walk per kind window; --entity keeps the rows of that
// entity only.
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/staff/U_Entidade2_AssessorPecuario.h"
#include "ledgerpatch/staff/U_Entidade2_Cooperado.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalhe.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Runs `passo` with the modal window once one of class W is up.
template <class W>
void quandoAberta(const std::function<void(W*)>& passo, int resta = 3000) {
    QTimer::singleShot(5, qApp, [passo, resta] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) return passo(w);
        if (resta > 0) quandoAberta<W>(passo, resta - 1);
    });
}

void imprimeAbas(const char* quem, QTabWidget* abas) {
    std::cout << "erpentidades: " << quem << " tabs:";
    for (int i = 0; i < abas->count(); ++i)
        if (abas->isTabVisible(i)) std::cout << " [" << abas->tabText(i).toStdString() << "]";
    std::cout << "\n";
}

void imprimeLista(const char* nome, db::Query& q, const std::vector<const char*>& campos) {
    if (!q.Active()) return;
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n) {
        std::cout << "erpentidades:   " << nome << ":";
        for (const char* c : campos) std::cout << " " << q.FieldByName(c).AsString();
        std::cout << "\n";
    }
    if (n == 0) std::cout << "erpentidades:   " << nome << ": (none)\n";
}

// The row a save wrote, read back by its key (:K): each column after its label.
void imprimeGravado(const char* quem, const char* sql, const db::Value& chave, const std::vector<const char*>& rotulos) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    q.ParamByName("K").AsVariant(chave);
    q.Open();
    if (q.Eof()) return;
    std::cout << "erpentidades: " << quem << " saved:";
    for (size_t i = 0; i < rotulos.size(); ++i) std::cout << (i ? ", " : " ") << rotulos[i] << q.Fields(int(i)).AsString();
    std::cout << "\n";
}

// What is read back once a kind window has closed.
std::vector<std::function<void()>>& pendentes() {
    static std::vector<std::function<void()>> p;
    return p;
}

// One kind window of the walk: the entity, the radio button that chooses the kind and what is
// printed once its window is up (the step closes the window).
struct Passo {
    int64_t entidade;
    const char* radio;
    std::function<void()> mostra;
};

void imprimeCliente(TF_Entidade2_Cliente* c);

void mostraCliente() {
    quandoAberta<TF_Entidade2_Cliente>([](TF_Entidade2_Cliente* c) {
        // What cannot be read is told, and the window is left all the same.
        ui::dispatch([c] { imprimeCliente(c); });
        ui::dispatch([c] { c->B_SairClick(); });
    });
}

void imprimeCliente(TF_Entidade2_Cliente* c) {
    {
        db::Query& q = c->qryCliente;
        std::cout << "erpentidades: client " << q.FieldByName("CODIGO_CLIENTE").AsString() << " "
                  << q.FieldByName("RAZAO_SOCIAL").AsString() << ", situation "
                  << q.FieldByName("DESCRICAO_SITUACAO").AsString() << "\n";
        imprimeAbas("client", c->PageControl1);
        imprimeLista("delivery place", c->qryLocalEntrega, {"SEQUENCIAL_LOCAL_ENTREGA", "ENDERECO", "CIDADE"});
        imprimeLista("owner", c->Q_Entidade2_Proprietario, {"NOME", "PERCENTUAL"});
        imprimeLista("charging kind", c->Q_Especie_Cobranca, {"ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"});
        imprimeLista("charging instruction", c->Q_Instrucao_Cliente, {"CODIGO_INSTRUCAO_COBRANCA", "DESCRICAO", "COMPLEMENTO"});
        imprimeLista("dependant", c->Q_Dependentes, {"NOME"});
        imprimeLista("supplier", c->Q_Entidade2_Fornecedor, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL"});
        imprimeLista("supplier information", c->Q_Entidade2_Informacao, {"DESCRICAO", "VALOR", "DESCRICAO_VALOR"});
        imprimeLista("block", c->Q_Bloqueio, {"DATA", "TIPO", "MOTIVO"});
        std::cout << "erpentidades: commercial: type " << q.FieldByName("DESCRICAO_TIPO_CLIENTE").AsString()
                  << ", service " << q.FieldByName("DESCRICAO_TIPO_ATENDIMENTO").AsString() << ", channel "
                  << q.FieldByName("DESCRICAO_CANAL_VENDAS").AsString() << "\n";
        imprimeLista("agent", c->Q_ClienteRepresentante, {"CODIGO_REPRESENTANTE", "FANTASIA", "DESCRICAO_PERIODICIDADE"});
        imprimeLista("head office", c->qryMatriz, {"CGC_MATRIZ", "NOME"});
        imprimeLista("branch", c->qryFilial, {"CPF_CNPJ", "FANTASIA"});
        imprimeLista("occurrence", c->Q_Ocorrencia, {"DATA", "DESC_TIPO_CONSULTA", "NOME_ARQUIVO"});
        std::cout << "erpentidades:   credit limit: " << q.FieldByName("LIMITE_CREDITO_AJUSTADO").AsString() << " "
                  << q.FieldByName("INFO_SITUACAO").AsString() << "\n";
        imprimeLista("credit request", c->Q_Limite, {"VALOR_SOLICITADO", "DESC_SITUACAO", "MOTIVO"});
        imprimeLista("credit document", c->Q_Documentacao, {"DESCRICAO", "DATA_VENCIMENTO", "DATA_ENTREGA"});
        imprimeLista("label model", c->Q_Modelo_Etiqueta, {"ID_LAYOUT_EXP", "DESCRICAO"});
        imprimeLista("order category", c->Q_Categoria_Pedido_Cliente, {"DESCRICAO", "DESCRICAO_DEFAULT"});
        imprimeLista("price table", c->Q_TabelaPreco, {"NUMERO_TABELA", "DESCRICAO", "PADRAO"});
        imprimeLista("account per company", c->Q_ParametroConta, {"CODIGO_EMPRESA", "CONTA", "DESCRICAO_CONTA"});
        imprimeLista("account per category", c->Q_CategoriaSaida, {"DESC_CATEGORIA", "NUMERO_CONTA", "DESC_HISTORICO"});
        imprimeLista("certificate", c->qryCND, {"NUMERO", "PROTOCOLO", "DATA_VALIDADE"});
        imprimeLista("contact", c->qryContatoCliente, {"NOME", "TELEFONE", "E_MAIL"});
        imprimeLista("section", c->Q_Secao, {"DESCRICAO_SECAO", "NUMERO_TABELA", "DESCRICAO_TABELA"});
    }
}

// The client's first rural property opened from the client window, in the farming company 2: its
// lists, then a changed phone saved and read back.
void mostraPropriedade() {
    db::Query empresa("Data_Base");
    empresa.SQL.Add("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(2); END;");
    empresa.ExecSQL();
    quandoAberta<TF_Entidade2_Cliente>([](TF_Entidade2_Cliente* c) {
        if (!c->Q_Propriedade.Active() || c->Q_Propriedade.IsEmpty()) {
            std::cout << "erpentidades: no rural property listed\n";
            ui::dispatch([c] { c->B_SairClick(); });
            return;
        }
        ui::dispatch([c] {
            imprimeLista("rural property", c->Q_Propriedade, {"Propriedade Rural", "Nome", "Cidade", "UF"});
            c->Q_Propriedade.First();
        });
        quandoAberta<TF_PropriedadeRuralDetalhe>([](TF_PropriedadeRuralDetalhe* p) {
            ui::dispatch([p] {
                imprimeAbas("rural property", p->PageControl1);
                imprimeLista("crop", p->Q_CulturaSafra, {"Descrição Cultura", "Descrição Variedade", "Área Plantio"});
                imprimeLista("plot", p->Q_Talhao, {"Nome", "Área", "Unidade Área"});
                imprimeLista("partner", p->Q_Socios, {"Nome", "Percentual do Capital"});
                imprimeLista("lessee contract", p->Q_Arrendatario, {"NOME_PROPRIETARIO_ARRENDATARIO", "DATA_VENCIMENTO"});
                imprimeLista("land registration", p->Q_Matricula, {"NUMERO_MATRICULA", "AREA_TOTAL"});
                p->Propriedade().FieldByName("Fone").AsString("(51) 3714-9999");
            });
            ui::dispatch([p] { p->B_GravaClick(); });
            if (p->isVisible()) ui::dispatch([p] { p->B_SairClick(); });
        });
        ui::dispatch([c] { c->b_mod_propriedadeClick(); });
        ui::dispatch([c] {
            imprimeGravado("rural property", "SELECT NOME, FONE FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :K",
                           c->Q_Propriedade.FieldByName("ID_PROPRIEDADE_RURAL").AsVariant(), {"", "phone "});
        });
        ui::dispatch([c] { c->B_SairClick(); });
    });
}

// The employee as a clerk reaches it with payroll in use: the company list of the entity's
// employments, the current one (company 1) opened, its FGTS account changed and saved, then the
// stored row read back.
void mostraFuncionario() {
    quandoAberta<TF_Entidade2_Detalhe_Funcionario_Empresa>([](TF_Entidade2_Detalhe_Funcionario_Empresa* l) {
        db::Query& empresas = l->MainTable;
        ui::dispatch([&empresas] {
            imprimeLista("employment company", empresas, {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "CODIGO_FUNCIONARIO", "CODIGO_RE"});
        });
        if (!empresas.Locate("CODIGO_EMPRESA", db::Value(int64_t{1}))) {
            std::cout << "erpentidades: no employment in company 1\n";
            ui::dispatch([l] { l->B_SairClick(); });
            return;
        }
        const db::Value codigo = empresas.FieldByName("CODIGO_FUNCIONARIO").AsVariant();
        quandoAberta<TF_Entidade2_Funcionario>([](TF_Entidade2_Funcionario* f) {
            ui::dispatch([f] {
                imprimeAbas("employee", f->PageControl1);
                db::Query& q = f->qryFuncionario;
                std::cout << "erpentidades:   employee: " << q.FieldByName("CODIGO_FUNCIONARIO").AsString() << " company "
                          << q.FieldByName("CODIGO_EMPRESA").AsString() << ", situation " << q.FieldByName("SITUACAO").AsString()
                          << ", RE " << q.FieldByName("CODIGO_RE").AsString() << ", FGTS account "
                          << q.FieldByName("CONTA_FGTS").AsString() << "\n";
                if (q.State() == db::dsBrowse) q.Edit();
                q.FieldByName("CONTA_FGTS").AsString(q.FieldByName("CONTA_FGTS").AsString() == "4455667" ? "7766554" : "4455667");
            });
            ui::dispatch([f] { f->B_GravaClick(); });
            if (f->isVisible()) ui::dispatch([f] { f->B_SairClick(); });
        });
        ui::dispatch([l] { l->B_AlteraClick(); });
        ui::dispatch([codigo] {
            imprimeGravado("employee",
                           "SELECT CODIGO_FUNCIONARIO, CODIGO_EMPRESA, CONTA_FGTS FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :K",
                           codigo, {"", "company ", "FGTS account "});
        });
        ui::dispatch([l] { l->B_SairClick(); });
    });
}

// A kind window whose row is told by a few of its columns: its tabs (`abas`, none when null) and
// the row, then "&Sair".
template <class W>
void mostraJanela(const char* quem, db::Query W::*dados, std::vector<const char*> campos,
                  ui::TPageControl* W::*abas = &W::PageControl1) {
    quandoAberta<W>([=](W* w) {
        ui::dispatch([=] {
            if (abas) imprimeAbas(quem, w->*abas);
            imprimeLista(quem, w->*dados, campos);
        });
        ui::dispatch([w] { w->B_SairClick(); });
    });
}

// A kind window whose row gets one field changed and saved with "&Grava": its tabs and row are
// printed, `muda` changes the field, and once the window is gone the stored row is read back by
// `sql` under the row's key `chave`, each column after its label.
template <class W>
void gravaJanela(const char* quem, db::Query W::*dados, const char* chave, std::vector<const char*> campos,
                 std::function<void(db::Query&)> muda, const char* sql, std::vector<const char*> rotulos) {
    auto k = std::make_shared<db::Value>();
    quandoAberta<W>([=](W* w) {
        ui::dispatch([=] {
            imprimeAbas(quem, w->PageControl1);
            db::Query& q = w->*dados;
            imprimeLista(quem, q, campos);
            q.First();
            *k = q.FieldByName(chave).AsVariant();
            if (q.State() == db::dsBrowse) q.Edit();
            muda(q);
        });
        ui::dispatch([w] { w->B_GravaClick(); });
        // A refused save says why in the messages printed at the end; the window is left unsaved.
        if (w->isVisible()) {
            std::cout << "erpentidades: " << quem << " not saved\n";
            ui::Messages::answer(ui::IDNO);
            ui::dispatch([w] { w->B_SairClick(); });
        }
    });
    // Runs after the detail window's kind button has returned (the window released).
    pendentes().push_back([=] { imprimeGravado(quem, sql, *k, rotulos); });
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario;
    int64_t so = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--entity" && i + 1 < argc) so = std::atoll(argv[++i]);
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (banco.empty()) banco = a;
    }
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erpentidades DATABASE --user NAME [--entity CODE] (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::ensureQt();
    ui::Messages::script();  // no box waits for a user
    const std::vector<Passo> passos = {
        {1005, "rbCliente", mostraCliente},
        {1005, "rbCliente", mostraPropriedade},
        {1004, "rbFornecedor",
         [] {
             gravaJanela<TF_Entidade2_Fornecedor>(
                 "supplier", &TF_Entidade2_Fornecedor::qryFornecedor, "CODIGO_FORNECEDOR",
                 {"CODIGO_FORNECEDOR", "TIPO_FORNECEDOR", "NOME_VENDEDOR"},
                 [](db::Query& q) { q.FieldByName("NOME_VENDEDOR").AsString("JOANA PRADO"); },
                 "SELECT CODIGO_FORNECEDOR, NOME_VENDEDOR FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :K",
                 {"", "seller "});
         }},
        {1008, "rbTransportadora",
         [] {
             gravaJanela<TF_Entidade2_Transportadora>(
                 "carrier", &TF_Entidade2_Transportadora::QryTransportadora, "SEQUENCIAL_TRANSPORTADORA",
                 {"SEQUENCIAL_TRANSPORTADORA", "CAPACIDADE_M3"},
                 [](db::Query& q) { q.FieldByName("CAPACIDADE_M3").AsFloat(87.5); },
                 "SELECT SEQUENCIAL_TRANSPORTADORA, CAPACIDADE_M3 FROM MERIX_VEN.TRANSPORTADORA "
                 "WHERE SEQUENCIAL_TRANSPORTADORA = :K",
                 {"", "volume "});
         }},
        {1007, "rbFuncionario", mostraFuncionario},
        {1013, "rbTerceiro",
         [] {
             mostraJanela<TF_Entidade2_Terceiro>("outsourced worker", &TF_Entidade2_Terceiro::qryFuncionario,
                                                 {"CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", "DESCRICAO_FUNCAO", "DESCRICAO_BLOQUEIO"},
                                                 &TF_Entidade2_Terceiro::PageControl3);
         }},
        {1011, "rbAssessorPecuario",
         [] {
             mostraJanela<TF_Entidade2_AssessorPecuario>("livestock assessor", &TF_Entidade2_AssessorPecuario::Q_AssessorPecuario,
                                                         {"ID_ASSESSOR_PECUARIO", "ID_TIPO_COMISSAO"}, nullptr);
         }},
        {1012, "rbCooperado",
         [] {
             mostraJanela<TF_Entidade2_Cooperado>("cooperative member", &TF_Entidade2_Cooperado::QryCooperado,
                                                  {"CODIGO_COOPERADO", "FORMA_PAGAMENTO", "NOME_BANCO"}, nullptr);
         }},
    };
    int rc = 0;
    try {
        auto conn = erpdb::open(banco, usuario, senha);
        TDataModule_Library dm;
        dm.Database1.attach(conn);
        DataModule_Library = &dm;
        entidade::RegistraJanelasTipos();  // as the export does
        auto* lista = new TF_Entidade2();
        F_Entidade2 = lista;
        lista->Show();
        for (const Passo& p : passos) {
            if (so && p.entidade != so) continue;
            db::Query& q = lista->qryEntidades;
            if (!q.Active() || !q.Locate("CODIGO_ENTIDADE", db::Value(p.entidade))) {
                std::cout << "erpentidades: entity " << p.entidade << " is not in the list\n";
                rc = 1;
                continue;
            }
            std::cout << "erpentidades: entity " << p.entidade << " " << q.FieldByName("NOME").AsString() << ", "
                      << p.radio << "\n";
            bool abriu = false;
            quandoAberta<TF_Entidade2_Detalhe>([&](TF_Entidade2_Detalhe* d) {
                auto* r = d->findChild<QRadioButton*>(QString::fromLatin1(p.radio));
                if (r && r->isEnabled()) {
                    r->setChecked(true);
                    QApplication::processEvents();
                    abriu = true;
                    p.mostra();
                    ui::dispatch([d] { d->bbEditTipoEntidadeClick(); });
                } else {
                    std::cout << "erpentidades: " << p.radio << " cannot be chosen by " << usuario << "\n";
                }
                ui::dispatch([d] { d->B_SairClick(); });
                if (d->isVisible()) d->Close();
            });
            ui::dispatch([lista] { lista->B_AlteraClick(); });
            for (auto& le : pendentes()) le();
            pendentes().clear();
            if (!abriu) rc = 1;
        }
        for (const auto& s : ui::Messages::log()) std::cout << "erpentidades: message: " << s.text << "\n";
        F_Entidade2 = nullptr;
        lista->Free();
        DataModule_Library = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "erpentidades: " << e.what() << "\n";
        return 1;
    }
    return rc;
}
