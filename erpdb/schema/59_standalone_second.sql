-- Stand-alone invoices of the second group of client forms: what they read of tables that other
-- schema files create (the electronic-invoice records, the materials).

-- A printed service invoice marks its electronic-invoice record ('A').
ALTER TABLE MERIX_NFE.NOTA_FISCAL ADD (ID_NOTA_FISCAL NUMBER(10));
ALTER TABLE MERIX_MAT.NOTA_SAIDA ADD (ID_NOTA_FISCAL NUMBER(10));

-- The materials kept by batch and expiry date ('S'): an item of one with an observation prints
-- the packaging declaration.
ALTER TABLE MERIX_MAT.MATERIAL ADD (UTILIZA_LOTE_VALIDADE VARCHAR2(1) DEFAULT 'N');
CREATE VIEW MERIX_MAT.V_MATERIAL AS
  SELECT M.CODIGO_MATERIAL, M.TIPO_MATERIAL, M.CODIGO_FAMILIA, M.CODIGO_EMPRESA, M.UTILIZA_LOTE_VALIDADE
    FROM MERIX_MAT.MATERIAL M;
-- The sales lines as the products name them (PRODUTO.SEQUENCIAL_LINHA).
ALTER TABLE MERIX_VEN.LINHA ADD (SEQUENCIAL_LINHA NUMBER(10));
