#pragma once
// The certificate fixture with "Guia de Trânsito" chosen, as the host opens the window for a
// transit guide, and the lots a document stamped as a second session sees them.
#include "CertificadoTestSupport.h"

namespace certificado_teste {

// As Em, counting characters (a month name with "ç" before the column).
inline std::string EmC(const std::vector<std::string>& pagina, int linha, int coluna, int n) {
    if (linha < 1 || std::size_t(linha) > pagina.size()) return std::string();
    return QString::fromStdString(pagina[std::size_t(linha - 1)]).mid(coluna - 1, n).toStdString();
}

class Guia : public CertificadoTest {
protected:
    void SetUp() override {
        CertificadoTest::SetUp();
        janela_->VuzuzeRadioGroup1->setItemIndex(0);
        // The plants' inspection numbers of the fixed texts.
        setenv("ERP_GUIAS_SIF_DULVERO", "3170", 1);
        setenv("ERP_GUIAS_SIF_LASKIV", "2845", 1);
    }
    void TearDown() override {
        unsetenv("ERP_GUIAS_SIF_DULVERO");
        unsetenv("ERP_GUIAS_SIF_LASKIV");
        CertificadoTest::TearDown();
    }
    std::string Lotes(const char* tipo = "G", int numero = 7) {
        auto outra = erpdb::openAsOwner(caminho_);
        std::string lotes;
        auto cur = outra->execute(std::string("SELECT ID_LOTE_ENTRADA FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = '") +
                                  tipo + "' AND NUMERO_DOCUMENTO = " + std::to_string(numero) +
                                  " ORDER BY ID_LOTE_ENTRADA");
        while (cur->next()) lotes += (lotes.empty() ? "" : ",") + cur->value(0).asString();
        return lotes;
    }
};

}  // namespace certificado_teste
