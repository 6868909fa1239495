-- Stored routines of the card system that the canteen client calls with the
-- `cashless-adm`. prefix. Loaded with `cashless-adm` as the default database.
-- They run with their definer's rights, so the program's account needs only
-- EXECUTE on them, not access to the holder and account tables.

DELIMITER //

DROP FUNCTION IF EXISTS GetTabNasabahID //
CREATE FUNCTION GetTabNasabahID(p_rekening VARCHAR(20))
RETURNS VARCHAR(20)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT tab_nasabah FROM data_tabungan WHERE tab_rekening = p_rekening);
END //

DROP FUNCTION IF EXISTS GetNasabahNama //
CREATE FUNCTION GetNasabahNama(p_nasabah VARCHAR(20))
RETURNS VARCHAR(100)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT nasabah_nama FROM data_nasabah WHERE nasabah_id = p_nasabah);
END //

DROP FUNCTION IF EXISTS GetTabNasabahNama //
CREATE FUNCTION GetTabNasabahNama(p_rekening VARCHAR(20))
RETURNS VARCHAR(100)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT n.nasabah_nama
            FROM data_tabungan t JOIN data_nasabah n ON n.nasabah_id = t.tab_nasabah
           WHERE t.tab_rekening = p_rekening);
END //

DROP FUNCTION IF EXISTS GetTabNasabahKelas //
CREATE FUNCTION GetTabNasabahKelas(p_rekening VARCHAR(20))
RETURNS VARCHAR(20)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT n.nasabah_kelas
            FROM data_tabungan t JOIN data_nasabah n ON n.nasabah_id = t.tab_nasabah
           WHERE t.tab_rekening = p_rekening);
END //

-- Usable balance at the end of p_tanggal: credits minus debits of every
-- posting on or before that day that was not cancelled. NULL for an account
-- the card system does not know, so the caller can tell it from a zero balance.
DROP FUNCTION IF EXISTS GetTabSaldoAktif //
CREATE FUNCTION GetTabSaldoAktif(p_rekening VARCHAR(20), p_tanggal DATE)
RETURNS DECIMAL(15,2)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  IF NOT EXISTS (SELECT 1 FROM data_tabungan WHERE tab_rekening = p_rekening) THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT IFNULL(SUM(trans_jumlah_masuk - trans_jumlah_keluar), 0)
            FROM data_tabungan_trans
           WHERE trans_rekening = p_rekening
             AND trans_tanggal <= p_tanggal
             AND trans_status <> 9);
END //

DROP FUNCTION IF EXISTS GetStatusTrans //
CREATE FUNCTION GetStatusTrans(p_status INT)
RETURNS VARCHAR(30)
NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT status_text FROM kode_status_trans WHERE status_kode = p_status);
END //

-- Stored balance of every account from all its postings that were not
-- cancelled; a transfer calls it after writing its two postings. Only the
-- accounts marked in data_tabungan_ubah since the last run are recomputed, so a
-- transfer rewrites two balances, not all; the result is the same as
-- recomputing every account. Each balance is read with the account's row
-- locked, so of two runs at once the later write carries the later postings.
DROP PROCEDURE IF EXISTS HitungTabSaldoAll //
CREATE PROCEDURE HitungTabSaldoAll()
MODIFIES SQL DATA
BEGIN
  DECLARE v_rekening VARCHAR(20);
  DECLARE v_nomor BIGINT UNSIGNED;
  DECLARE v_selesai BOOLEAN DEFAULT FALSE;
  -- One transaction for all accounts (one commit, not two per account), unless the
  -- caller runs one already: then the work is part of it.
  DECLARE v_sendiri BOOLEAN DEFAULT @@in_transaction = 0;
  -- The index, always: until purge removes the entries a run cleared, the optimizer counts
  -- them and reads every account's row instead.
  DECLARE ubah CURSOR FOR
    SELECT ubah_rekening, ubah_nomor FROM data_tabungan_ubah FORCE INDEX (idx_ubah_perlu)
     WHERE ubah_perlu = 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_selesai = TRUE;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET @hitung_tab_saldo = NULL;
    IF v_sendiri THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  -- tells the trigger on data_tabungan that these balance writes are its own
  SET @hitung_tab_saldo = 1;
  IF v_sendiri THEN
    START TRANSACTION;
  END IF;
  OPEN ubah;
  akun: LOOP
    FETCH ubah INTO v_rekening, v_nomor;
    IF v_selesai THEN
      LEAVE akun;
    END IF;
    UPDATE data_tabungan
       SET tab_saldo = (SELECT IFNULL(SUM(trans_jumlah_masuk - trans_jumlah_keluar), 0)
                          FROM data_tabungan_trans
                         WHERE trans_rekening = v_rekening
                           AND trans_status <> 9),
           tab_saldo_upd = NOW()
     WHERE tab_rekening = v_rekening;
    -- changes counted after the cursor was opened stay marked
    UPDATE data_tabungan_ubah
       SET ubah_nomor_hitung = GREATEST(ubah_nomor_hitung, v_nomor)
     WHERE ubah_rekening = v_rekening;
  END LOOP;
  CLOSE ubah;
  IF v_sendiri THEN
    COMMIT;
  END IF;
  SET @hitung_tab_saldo = NULL;
END //

-- The marks HitungTabSaldoAll works from (table data_tabungan_ubah): any change
-- of a posting's account, amounts or status, and a new or deleted posting.
DROP TRIGGER IF EXISTS trans_ubah_tambah //
CREATE TRIGGER trans_ubah_tambah AFTER INSERT ON data_tabungan_trans FOR EACH ROW
  INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (NEW.trans_rekening)
    ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1 //

DROP TRIGGER IF EXISTS trans_ubah_ganti //
CREATE TRIGGER trans_ubah_ganti AFTER UPDATE ON data_tabungan_trans FOR EACH ROW
BEGIN
  IF NEW.trans_rekening <> OLD.trans_rekening THEN
    INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (OLD.trans_rekening)
      ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1;
  END IF;
  IF NEW.trans_rekening <> OLD.trans_rekening
     OR NEW.trans_jumlah_masuk <> OLD.trans_jumlah_masuk
     OR NEW.trans_jumlah_keluar <> OLD.trans_jumlah_keluar
     OR NEW.trans_status <> OLD.trans_status THEN
    INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (NEW.trans_rekening)
      ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1;
  END IF;
END //

DROP TRIGGER IF EXISTS trans_ubah_hapus //
CREATE TRIGGER trans_ubah_hapus AFTER DELETE ON data_tabungan_trans FOR EACH ROW
  INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (OLD.trans_rekening)
    ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1 //

-- A new account, or a balance written by anything but HitungTabSaldoAll, is
-- recomputed by its next run as well.
DROP TRIGGER IF EXISTS tab_ubah_tambah //
CREATE TRIGGER tab_ubah_tambah AFTER INSERT ON data_tabungan FOR EACH ROW
  INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (NEW.tab_rekening)
    ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1 //

DROP TRIGGER IF EXISTS tab_ubah_ganti //
CREATE TRIGGER tab_ubah_ganti AFTER UPDATE ON data_tabungan FOR EACH ROW
BEGIN
  IF @hitung_tab_saldo IS NULL
     AND (NEW.tab_saldo <> OLD.tab_saldo OR NEW.tab_rekening <> OLD.tab_rekening) THEN
    INSERT INTO data_tabungan_ubah (ubah_rekening) VALUES (NEW.tab_rekening)
      ON DUPLICATE KEY UPDATE ubah_nomor = ubah_nomor + 1;
  END IF;
END //

DELIMITER ;
