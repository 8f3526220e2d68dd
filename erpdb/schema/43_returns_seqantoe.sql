-- Return forms of Seqantoe and Brivonel: a returned product prints with the classification and
-- ICMS group of its material's unit product (the material's unit of measure, one per box); the
-- material's unit is added with the materials' table (58_shared_sales.sql).
ALTER TABLE MERIX_VEN.PRODUTO ADD (QUANTIDADE_CAIXA NUMBER(10,3));
