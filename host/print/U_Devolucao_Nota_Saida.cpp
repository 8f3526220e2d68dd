/*
 * Sets up the returns window whose query, printer and settings the return print routines borrow,
 * and fills it for one print run. The constructor prepares the query and the printer;
 * PreparaDevolucao then stores the chosen keys and opens the list on them. The selection travels
 * through the database, since Q_Devolucao has no parameter and reads the rows under key 0.
 */
#include "host/print/U_Devolucao_Nota_Saida.h"
#include "host/print/ListaChaves.h"

#include <cmath>

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_Devolucao_Nota_Saida") {
    setCaption("Devoluções Notas Saída");
    BaseDevolucoes.attach(std::move(conexao));
    Q_Devolucao.Name = "Q_Devolucao";
    Q_Devolucao.DatabaseObject = &BaseDevolucoes;
    Q_Devolucao.SQL.setText(
        "SELECT D.ID_DEVOLUCAO_CLIENTE, D.SITUACAO, D.NUMERO_NOTA_ENTRADA, D.CODIGO_CLIENTE, D.DATA_DEVOLUCAO\n"
        "  FROM MERIX_VEN.DEVOLUCAO_CLIENTE D\n"
        " WHERE D.ID_DEVOLUCAO_CLIENTE IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY D.ID_DEVOLUCAO_CLIENTE");
    RDprint1.TamanhoQteLinhas = 66;
    RDprint1.TamanhoQteColunas = 80;
    RDprint1.TamanhoQteLPP = print::Seis;
    RDprint1.FonteTamanhoPadrao = print::S10cpp;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.setParent(this);
    DoCreate();
}

TF_Devolucao_Nota_Saida::~TF_Devolucao_Nota_Saida() {
    // The printer is a member: take it out of Qt's ownership before QObject deletes children.
    RDprint1.setParent(nullptr);
}

namespace host {

void PreparaDevolucao(TF_Devolucao_Nota_Saida& janela, const std::vector<long long>& chaves, double propriedade,
                      bool preview) {
    db::Connection& c = janela.BaseDevolucoes.connection();
    // Has to precede the reopening below: Q_Devolucao reads these rows when it runs.
    GravaListaChaves(c, 0, chaves);
    janela.Q_Devolucao.Close();
    janela.Q_Devolucao.Open();
    janela.Q_Devolucao.First();
    // Drops a fraction, so 12.7 becomes 12; zero or a negative value becomes 0.
    janela.IdPropriedadeRural = propriedade > 0 ? std::floor(propriedade) : 0;
    janela.RDprint1.OpcoesPreview.Preview = preview;
}

}  // namespace host
