#pragma once
// The statements of the stock inquiry: the product rows of both stock bases, the order items
// behind a product, the refresh of one product row, the stock update job and its last run, the
// stock report's rows. Every statement that depends on the warehouses reads key list 1.

namespace consulta_estoque::sql {

extern const char* const kConsulta;
extern const char* const kConsultaDetalhe;
extern const char* const kAtualizaGrid;
extern const char* const kAtualizaEstoque;
extern const char* const kUltimaAtualizacao;
extern const char* const kConsultaRel;
extern const char* const kCampanhaFIFO;

}  // namespace consulta_estoque::sql
