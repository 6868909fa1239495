-- Migration 1 of our stand-in for the card system's schema `cashless-adm`, as far as the
-- canteen client reads and writes it (the private servers, the demo and the tests; a school's
-- card system owns the real one, and scripts/dbsetup only checks that).
-- program: 1.0.0
--
-- Run by scripts/dbsetup with `cashless-adm` as the default database. It only adds, and brings
-- a stand-in made before the versions were recorded up to this one.

SET NAMES utf8mb4;

-- Account holders (students, staff, the institution itself).
CREATE TABLE IF NOT EXISTS data_nasabah (
  nasabah_id    VARCHAR(20)  NOT NULL,
  nasabah_nama  VARCHAR(100) NOT NULL,
  nasabah_kelas VARCHAR(20)  NULL,
  PRIMARY KEY (nasabah_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Savings accounts; tab_saldo is rewritten by HitungTabSaldoAll.
CREATE TABLE IF NOT EXISTS data_tabungan (
  tab_rekening  VARCHAR(20)   NOT NULL,
  tab_nasabah   VARCHAR(20)   NOT NULL,
  tab_saldo     DECIMAL(15,2) NOT NULL DEFAULT 0,
  tab_saldo_upd DATETIME      NULL,
  PRIMARY KEY (tab_rekening),
  KEY idx_tabungan_nasabah (tab_nasabah)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Postings. A transfer leaves trans_kuitansi and one of the two amounts
-- unwritten, hence the NULLs and zero defaults.
CREATE TABLE IF NOT EXISTS data_tabungan_trans (
  trans_id            VARCHAR(30)   NOT NULL,
  trans_tanggal       DATE          NOT NULL,
  trans_kode          VARCHAR(4)    NULL,
  trans_kantor        VARCHAR(4)    NULL,
  trans_rekening      VARCHAR(20)   NOT NULL,
  trans_nasabah       VARCHAR(20)   NULL,
  trans_channel       VARCHAR(20)   NULL,
  trans_rfid          VARCHAR(30)   NULL,
  trans_jumlah_masuk  DECIMAL(15,2) NOT NULL DEFAULT 0,
  trans_jumlah_keluar DECIMAL(15,2) NOT NULL DEFAULT 0,
  trans_saldo_akhir   DECIMAL(15,2) NULL,
  trans_ob_jenis      TINYINT       NULL,
  trans_ob_rekening   VARCHAR(20)   NULL,
  trans_kuitansi      VARCHAR(30)   NULL,
  trans_uraian        VARCHAR(255)  NULL,
  trans_status        TINYINT       NOT NULL DEFAULT 0,
  trans_reg_date      DATE          NULL,
  trans_reg_time      DATETIME      NULL,
  trans_reg_alias     VARCHAR(60)   NULL,
  PRIMARY KEY (trans_id),
  -- an account's balance (GetTabSaldoAktif, HitungTabSaldoAll) is read from this index alone
  KEY idx_trans_rekening (trans_rekening, trans_tanggal, trans_status, trans_jumlah_masuk,
                          trans_jumlah_keluar),
  KEY idx_trans_kuitansi (trans_kuitansi)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- A stand-in made before the balance was read from the index alone has the account's index on
-- (trans_rekening, trans_tanggal) only: widen it, re-adding the receipt index after it so that
-- both keep the order a new table has.
DELIMITER //
BEGIN NOT ATOMIC
  IF (SELECT COUNT(*) FROM information_schema.STATISTICS
       WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'data_tabungan_trans'
         AND INDEX_NAME = 'idx_trans_rekening') < 5 THEN
    ALTER TABLE data_tabungan_trans
      DROP INDEX IF EXISTS idx_trans_rekening,
      DROP INDEX IF EXISTS idx_trans_kuitansi,
      ADD KEY idx_trans_rekening (trans_rekening, trans_tanggal, trans_status, trans_jumlah_masuk,
                                  trans_jumlah_keluar),
      ADD KEY idx_trans_kuitansi (trans_kuitansi);
  END IF;
END //
DELIMITER ;

-- Accounts that institution transfers may go to.
CREATE TABLE IF NOT EXISTS data_madamat_master (
  madamat_kode       VARCHAR(10)  NOT NULL,
  madamat_rekening   VARCHAR(20)  NOT NULL,
  madamat_keterangan VARCHAR(100) NULL,
  PRIMARY KEY (madamat_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Texts of posting status codes (0 transfer, 1 active, 9 cancelled).
CREATE TABLE IF NOT EXISTS kode_status_trans (
  status_kode TINYINT     NOT NULL,
  status_text VARCHAR(30) NOT NULL,
  PRIMARY KEY (status_kode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The status texts are reference data the routines depend on, not demo data.
INSERT IGNORE INTO kode_status_trans (status_kode, status_text) VALUES
  (0, 'SUKSES'),
  (1, 'AKTIF'),
  (9, 'BATAL');

-- Accounts whose balance must be recomputed. Triggers on data_tabungan_trans count every
-- change of an account's postings in ubah_nomor (and on data_tabungan a new account or a
-- balance written by something else); HitungTabSaldoAll recomputes the accounts whose count
-- differs from ubah_nomor_hitung, the count it saw when it last recomputed them. Counts only
-- grow, so a change made while it runs stays marked for the next run. Emptying the postings
-- with TRUNCATE bypasses the triggers: empty the accounts too, or delete the postings instead.
-- ubah_perlu is indexed so that a run finds its few marked accounts without reading the row of
-- every account (a transfer marks two of thousands).
CREATE TABLE IF NOT EXISTS data_tabungan_ubah (
  ubah_rekening     VARCHAR(20)     NOT NULL,
  ubah_nomor        BIGINT UNSIGNED NOT NULL DEFAULT 1,
  ubah_nomor_hitung BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ubah_perlu        BOOLEAN AS (ubah_nomor <> ubah_nomor_hitung) VIRTUAL,
  PRIMARY KEY (ubah_rekening),
  KEY idx_ubah_perlu (ubah_perlu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Accounts that existed before the table: the first run recomputes them all.
INSERT IGNORE INTO data_tabungan_ubah (ubah_rekening) SELECT tab_rekening FROM data_tabungan;
