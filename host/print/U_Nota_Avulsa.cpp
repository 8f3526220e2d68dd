#include "host/print/U_Nota_Avulsa.h"

#include <cmath>

TF_Nota_Avulsa::TF_Nota_Avulsa(std::shared_ptr<db::Connection> conexao, QWidget* parent)
    : ui::TForm(parent, "F_Nota_Avulsa") {
    setCaption("Nota Fiscal de Saída Manual");
    BaseNotas.attach(std::move(conexao));
    Q_Nota_Saida.Name = "Q_Nota_Saida";
    Q_Nota_Saida.DatabaseObject = &BaseNotas;
    Q_Nota_Saida.SQL.setText(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.SITUACAO, N.DATA_EMISSAO,\n"
        "       N.CODIGO_CLIENTE, N.VALOR_TOTAL\n"
        "  FROM MERIX_MAT.NOTA_SAIDA N\n"
        " WHERE N.ORIGEM = 'M'\n"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.DatabaseObject = &BaseNotas;
    Q_Empresa.SQL.setText("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    RDprint.TamanhoQteLinhas = 72;
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = print::Seis;
    RDprint.FonteTamanhoPadrao = print::S20cpp;
    RDprint.UsaGerenciadorImpr = true;
    RDprint.setParent(this);
    DoCreate();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    // The printer is a member: take it out of Qt's ownership before QObject deletes children.
    RDprint.setParent(nullptr);
}

namespace host {

void PreparaNotaAvulsa(TF_Nota_Avulsa& janela, const std::vector<long long>& chaves, double propriedade,
                       bool preview) {
    db::Connection& c = janela.BaseNotas.connection();
    c.exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0");
    for (long long chave : chaves) {
        db::ParamList p;
        p.add("numero", db::Value(chave));
        c.exec("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :numero)", &p);
    }
    janela.IdPropriedadeRural = propriedade > 0 ? std::floor(propriedade) : 0;
    janela.RDprint.OpcoesPreview.Preview = preview;
}

}  // namespace host
