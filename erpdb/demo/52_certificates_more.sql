-- Demo rows of the remaining certificate forms (loading list 9501 carries the guides' truck): the
-- list its invoices ship on and the products' invoicing names.
UPDATE MERIX_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9501 WHERE SEQUENCIAL_NOTA_SAIDA IN (5001, 5002);
UPDATE MERIX_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = DESCRICAO WHERE DESCRICAO_FATURAMENTO IS NULL;
