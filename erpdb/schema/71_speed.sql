-- Indexes the order windows read by: a client's orders (the credit figures of the order detail:
-- orders pending and receivables of one client) are found by the client's code, so opening an
-- order costs the same whatever the number of orders in the table.
CREATE INDEX MERIX_VEN.IX_PEDIDO_CLIENTE ON MERIX_VEN.PEDIDO (CODIGO_CLIENTE);
-- The first loading position of an order's loading list (the invoice print reads it for each
-- invoice): one seek of the list's orders by position, not a pass over them all.
CREATE INDEX MERIX_VEN.IX_PEDIDO_ROMANEIO_ORDEM ON MERIX_VEN.PEDIDO (SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO);
